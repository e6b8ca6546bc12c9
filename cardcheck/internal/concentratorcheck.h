// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class Card;
class FindingList;

// The concentrator files ("1NN.dat"), held to the catalogues as the
// concentrator page resolves them: the file has its 19 lines, every code names
// a catalogue line (else the page shows "Резерв" or no name and a save changes
// the file), every flag reads, and the names fit the telephone. Gives the
// names of the files it checked.
QStringList checkConcentrators(const Card &card, FindingList &findings);
