// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Card;
class FindingList;

// The three catalogues, read with the loaders the settings page uses, and
// held to what the concentrator files and a save rely on: the file is there
// and reads, every code stands where a save would put it, the save can write
// the catalogue back, names are unique and fit the telephone.
void checkCatalogues(const Card &card, FindingList &findings);

// "pb.dat": it reads, and the page would show what the file holds.
void checkGlobalSettings(const Card &card, FindingList &findings);
