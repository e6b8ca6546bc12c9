// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journal.h"
#include "journals/rowstore.h"

// A journal of rows of one type (EventRow, CallRow) in a RowStore: the row
// access both journals share. Derived makes a row's cells, as
// cellOf(const Row &, int column); every row has its kind. Rows are written
// by the assembly, and by a test by hand.
template <typename Row, typename Derived>
class RowJournal : public Journal
{
public:
    int rowCount() const override { return m_rows.size(); }
    RowKind rowKind(int row) const override { return m_rows[row].kind; }

    JournalCell cell(int row, int column) const override
    {
        if (row < 0 || row >= rowCount())
            return {};
        return derived().cellOf(m_rows[row], column);
    }

    RowCells cells(int row) const override
    {
        RowCells cells;
        if (row < 0 || row >= rowCount())
            return cells;
        const Row &stored = m_rows[row];
        for (int column = 0; column < kColumns; ++column)
            cells[size_t(column)] = derived().cellOf(stored, column);
        return cells;
    }

    qint64 storageBytes() const override { return m_rows.storageBytes() + texts().storageBytes(); }

    const Row &row(int row) const { return m_rows[row]; }
    Row &row(int row) { return m_rows[row]; }
    int appendRow(const Row &row) { return m_rows.append(row); }
    JournalTexts &texts() { return writableTexts(); }
    using Journal::texts;

private:
    const Derived &derived() const { return static_cast<const Derived &>(*this); }

    RowStore<Row> m_rows;
};
