// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardpath.h"
#include "card/cataloguetree.h"

#include <QByteArray>
#include <QString>

// "ggs.dat" and "dvx.dat": up to eight groups of names, codes g*32 for a group
// and g*32+k for its k-th element, closed by "255-Резерв". Codes are positions:
// every save renumbers from the tree. Nodes loaded keep the code they were read
// with. The catalogue is the tree; this is only its file form, bytes in and
// out: the page that shows it holds the path and saves through replaceFile.
namespace CatalogueFile {

constexpr int kMaxGroups = 8;     // the group number is three bits of the code
constexpr int kMaxElements = 31;  // codes g*32+1 .. g*32+31
constexpr int kGroupStride = 32;  // a group's code is its position times 32
constexpr int kClosingCode = 255; // taken by the closing line

// Elements group `group` (from 0) can hold: 31, but 30 in the eighth,
// whose 31st code would be the closing line's 255; none beyond the eighth.
constexpr int maxElements(int group)
{
    const int belowClosing = kClosingCode - 1 - group * kGroupStride;
    return belowClosing < 0 ? 0 : (belowClosing < kMaxElements ? belowClosing : kMaxElements);
}

// The code a save gives the node at ref: its position.
qint32 positionalCode(NodeRef ref);

// Clears tree and fills it from the file at path. Throws CardError "Файл:
// <path> не найден" when it is missing, loadBytes's error, or for a bad code
// 'Файл "<name>": строка <n>: ' and the conversion error, the nodes read
// before it left in tree.
void read(const CardPath &path, CatalogueTree &tree);
// The same from the file's bytes in memory; path names the file in errors.
void treeFromBytes(const QByteArray &bytes, CatalogueTree &tree, const QString &path = QString());

// The file's bytes. Refuses a tree the format cannot hold (CardError naming
// the group).
QByteArray toBytes(const CatalogueTree &tree);

} // namespace CatalogueFile
