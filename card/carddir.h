// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/carderror.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class CardIdentity;

// The card folder: process-wide, set once at start-up, always ending with "/".
// Card file names are matched without regard to case, as on the card's own
// file system, so a card holding "NAIMEN.DAT" works like one holding "naimen.dat".

QString cardDir();
// Adds the trailing "/" when missing and remembers the folder's identity
// (CardIdentity): what every write into it checks first.
void setCardDir(const QString &folder);
// The identity remembered by setCardDir; empty when the folder was not there.
const CardIdentity &cardDirIdentity();
// Its CardIdentity::persistentKey(): what a cache kept between runs knows the
// card by.
QString cardDirKey();

// cardDir() + name, spelled as the card spells it when the file exists in
// another case; cardDir() + name unchanged when no such file exists.
QString cardFilePath(const QString &name);

// folder + relative, each "/"-separated part of relative matched without
// regard to case; parts that match nothing are kept as given.
QString resolveCaseInsensitive(const QString &folder, const QString &relative);

// True for a path that names a place in the card folder, by its text alone
// (cardDir() itself included).
bool isCardPath(const QString &path);

// True when realPath, a path with every link resolved, lies in the real path
// of the card folder (or is it).
bool liesInCard(const QString &realPath);

// True for an existing regular file, links followed; false for a folder, a
// FIFO, a socket, a device or nothing. A path in the card folder counts only
// when its real path lies in the card folder too (liesInCard).
bool fileExists(const QString &path);

// True while the folder at cardDir() is the one setCardDir found there: a
// card pulled, or pulled with its mount point left behind as an empty folder,
// or another card in its place, makes it false.
bool cardDirIsSame();

// Why the folder at cardDir() is not the card opened: "Не найдена папка карты
// "<cardDir()>""; when the folder could not be looked at, "Не удалось
// прочитать папку карты "<cardDir()>": <the system's reason>" (a card pulled
// from its reader while mounted answers with an I/O error); when the folder
// is there but its configuration files are not those opened, and no volume
// serial says it is the same card, "Карта в папке … сменилась после
// открытия …". Nothing while it is the card.
FileFailure cardDirFailure();

// Why a save of name, a file in the card folder, is refused: as
// cardDirFailure(), and, on a card whose serial says it is the one opened,
// "Файл "<name>" на карте изменён …" when another program changed that very
// configuration file since it was opened or last saved here. The other
// configuration files of such a card save as usual.
FileFailure cardSaveFailure(const QString &name);
// The same for now, the card folder as a writer found it open.
FileFailure cardSaveFailureIn(const CardIdentity &now, const QString &name);

// "Не найдена папка карты "<cardDir()>"".
CardError cardGoneError();

// Takes in a card file the program has just written in the card folder
// (bytes: what it wrote), so that the card still counts as the card opened.
void noteCardFileSaved(const QString &name, QByteArrayView bytes);

// Takes the named configuration files (lower case) as they are on the card
// now, once the user has chosen to go on with them: later saves compare with
// these. Nothing when the folder is no longer the card opened.
void acceptCardFiles(const QStringList &names);

// Throws cardDirFailure() when the folder is no longer the one opened, as
// when the card is pulled while the program runs: what reads the folder as a
// whole checks first, instead of taking the missing folder for an empty one.
// Configuration files changed since are read as they are now.
void checkCardDir();

// Throws what cardSaveFailure(name) says, or cardDirFailure() for an empty
// name: what changes the card's files checks first, instead of writing into
// a mount point left behind, onto another card, or over a file another
// program changed. A refusal for changed configuration files is a
// CardChangedError naming them.
void checkCardForWriting(const QString &name = QString());
