// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "cardcheck/finding.h"

#include <QVector>

// The card check reports what it finds instead of failing: a file that does
// not read is a finding, not an exception. Only a card folder that is gone
// throws CardError, as everywhere in the card layer.

// The card check: reads every file of card's folder with the
// readers the program itself uses and says what would break the telephone or
// the program, or what a save would change: catalogues, "pb.dat",
// concentrator files, day logs and recordings, and files the program does
// not know. Reads only; writes nothing anywhere. Throws CardError when the
// card folder is gone; a part of the card that cannot be checked is itself a
// finding.
QVector<Finding> checkCard(const Card &card);
