#pragma once

#include <QString>

// Opens the card folder: sets cardDir() to folder, remembering the folder's
// identity for the writes to come (setCardDir), and removes the debris of
// saves that never finished in it (removeStaleTemporaries).
void openCard(const QString &folder);

// Removes from folder the regular files named as the card writer names its
// temporary files, and those an older build left beside a card file
// ("ggs.dat.AbCdEf": a card file's name, a dot and six letters). Nothing else
// is touched: no folder, no link, no other name. Returns how many it removed.
int removeStaleTemporaries(const QString &folder);
