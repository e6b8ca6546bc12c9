// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"

#include <QString>
#include <QStringList>

// Opens the card folder: the card remembers the folder's identity for the
// writes to come, and, once the folder proves to be a card (it holds its
// catalogues), the debris of saves that never finished in it is removed
// (removeStaleTemporaries).
Card openCard(const QString &folder);

// The catalogues card must hold that it lacks, in the order looked for.
QStringList missingCatalogues(const Card &card);

// Removes from folder the temporary files the card writer leaves when a save
// of one of the card's own files ("naimen.dat", "ggs.dat", "dvx.dat",
// "pb.dat", "1NN.dat") is cut short: "~cw.<that name>.<8 hex digits>.tmp",
// regular files only, and none that a running save still holds locked.
// Nothing else is touched: a user's "ggs.dat.backup" looks like what older
// builds left, so those are kept too. Returns how many it removed.
int removeStaleTemporaries(const QString &folder);
