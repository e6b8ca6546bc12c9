#pragma once

#include <QString>
#include <QStringList>

// The table behind both journal grids: nine text columns, row 0 the titles,
// data rows from 1 in the order written. rowCount() is the number of rows
// shown (titles included); cells never written are empty. Rows are stored
// compactly, since a card's whole history makes hundreds of thousands.
class JournalTable
{
public:
    static constexpr int kColumns = 9;

    void clear(); // every cell empty; the row count is kept

    int rowCount() const;
    void setRowCount(int count);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text); // grows the storage as needed

    void setTitles(const QStringList &titles); // row 0

    // Puts the data rows in the given order: order[i] is the old row shown at row i + 1.
    void reorderRows(const QVector<int> &order);
};
