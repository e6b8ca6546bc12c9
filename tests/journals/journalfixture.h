// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/cellformat.h"
#include "journals/journal.h"

#include <QStringList>

#include <vector>

// The rows of a journal as lists of nine cells, each as the grid shows it,
// for comparing whole rows.
inline std::vector<QStringList> dataRows(const Journal &journal)
{
    CellFormat format(journal.texts());
    std::vector<QStringList> rows;
    for (int row = 0; row < journal.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < Journal::kColumns; ++column)
            cells << format.text(journal.cell(row, column));
        rows.push_back(cells);
    }
    return rows;
}

inline QStringList Row(std::initializer_list<const char *> cells)
{
    QStringList row;
    for (const char *c : cells)
        row << QString::fromUtf8(c);
    return row;
}
