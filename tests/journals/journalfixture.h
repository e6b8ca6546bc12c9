// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journaltable.h"

#include <QStringList>

#include <vector>

// The data rows of a table as lists of nine cells, for comparing whole rows.
inline std::vector<QStringList> dataRows(const JournalTable &table)
{
    std::vector<QStringList> rows;
    for (int row = 1; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < JournalTable::kColumns; ++column)
            cells << table.cell(row, column);
        rows.push_back(cells);
    }
    return rows;
}

inline QStringList titles(const JournalTable &table)
{
    QStringList cells;
    for (int column = 0; column < JournalTable::kColumns; ++column)
        cells << table.cell(0, column);
    return cells;
}

inline QStringList Row(std::initializer_list<const char *> cells)
{
    QStringList row;
    for (const char *c : cells)
        row << QString::fromUtf8(c);
    return row;
}
