#pragma once

#include <QString>

// Opens the card folder: sets CardDir() to folder, remembering the folder's
// identity for the writes to come (SetCardDir), and removes the debris of
// saves that never finished in it (RemoveStaleTemporaries).
void OpenCard(const QString &folder);

// Removes from folder the regular files named as the card writer names its
// temporary files, and those an older build left beside a card file
// ("ggs.dat.AbCdEf": a card file's name, a dot and six letters). Nothing else
// is touched: no folder, no link, no other name. Returns how many it removed.
int RemoveStaleTemporaries(const QString &folder);
