#pragma once

#include <QString>

// The card folder: process-wide, set once at start-up, always ending with "/".
// Card file names are matched without regard to case, as on the card's own
// file system, so a card holding "NAIMEN.DAT" works like one holding "naimen.dat".

QString CardDir();
void SetCardDir(const QString &folder); // adds the trailing "/" when missing

// CardDir() + name, spelled as the card spells it when the file exists in
// another case; CardDir() + name unchanged when no such file exists.
QString CardFilePath(const QString &name);

// folder + relative, each "/"-separated part of relative matched without
// regard to case; parts that match nothing are kept as given.
QString ResolveCaseInsensitive(const QString &folder, const QString &relative);

// True for an existing file; false for a folder or nothing.
bool FileExists(const QString &path);

// Throws CardError "Не найдена папка карты "<CardDir()>"" when the card folder
// is gone, as when the card is pulled while the program runs: what would read
// the folder as a whole or change its set of files checks first, instead of
// taking the missing folder for an empty one.
void CheckCardDir();
