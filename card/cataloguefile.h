// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cataloguetree.h"

#include <QByteArray>
#include <QString>

// "ggs.dat" and "dvx.dat": up to eight groups of names, codes g*32 for a group
// and g*32+k for its k-th element, closed by "255-Резерв". Codes are positions:
// every save renumbers from the tree. Nodes loaded keep the code they were read with.
class CatalogueFile
{
public:
    static constexpr int kMaxGroups = 8;     // the group number is three bits of the code
    static constexpr int kMaxElements = 31;  // codes g*32+1 .. g*32+31
    static constexpr int kGroupStride = 32;  // a group's code is its position times 32
    static constexpr int kClosingCode = 255; // taken by the closing line

    // Elements group `group` (from 0) can hold: 31, but 30 in the eighth,
    // whose 31st code would be the closing line's 255; none beyond the eighth.
    static constexpr int maxElements(int group)
    {
        const int belowClosing = kClosingCode - 1 - group * kGroupStride;
        return belowClosing < 0 ? 0 : (belowClosing < kMaxElements ? belowClosing : kMaxElements);
    }

    // The code a save gives the node at ref: its position.
    static qint32 positionalCode(NodeRef ref);

    // Clears tree and fills it from the file. Throws CardError "Файл: <path> не
    // найден" (m_fileName unchanged) or, for a bad code, 'Файл "<name>": строка
    // <n>: ' and the conversion error; a load stopped by a bad code leaves
    // m_fileName empty, so that a later saveFile fails instead of overwriting
    // the catalogue with the part read.
    void loadFromFile(const QString &path, CatalogueTree &tree);
    // The same from the file's bytes in memory, leaving fileName() alone;
    // path names the file in errors.
    static void treeFromBytes(const QByteArray &bytes, CatalogueTree &tree, const QString &path = QString());

    // Refuses, before writing anything, a tree the format cannot hold (CardError
    // naming the group); otherwise replaces the file whole or leaves it as it was.
    void saveToFile(const QString &path, const CatalogueTree &tree) const;
    // The bytes saveToFile writes, refusing what it refuses.
    static QByteArray toBytes(const CatalogueTree &tree);
    void saveFile(const CatalogueTree &tree) const { saveToFile(m_fileName, tree); }

    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
