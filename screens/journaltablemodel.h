// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>
#include <vector>

class JournalTable;
struct FoundDuration;

// The rows a view of a journal shows: table row numbers in the order shown,
// made off the interface thread and never changed afterwards; null for every
// data row in the table's own order.
using JournalRows = std::shared_ptr<const QVector<int>>;

// Shows a view of a journal row table: titles as the horizontal header, and
// the table's rows listed in a vector of row numbers, in the order shown, as
// the rows; a filter or a sort changes only that vector. Cells are read
// straight from the table, never copied; a cell longer than any column shows
// its beginning and "…". The table and the rows are shared read-only, so
// that work on other threads can read them while they are shown, and taking
// new ones costs the same whatever their size. Views do work for each row
// added, so many rows added are announced in slices, one per turn of the
// event loop.
class JournalTableModel : public QAbstractTableModel
{
public:
    // What the model shows; its pointers change only as a whole.
    struct Content
    {
        std::shared_ptr<const JournalTable> table;
        QStringList titles;
        JournalRows rows;
    };

    JournalTableModel(Content content, QObject *parent);

    const JournalTable &table() const { return *m_content.table; }
    const Content &content() const { return m_content; }

    // Shows content instead. Views keep their current row number and their
    // column widths, as the grid did. Gives back what was shown, for the
    // caller to let go of where freeing it does not hold up the interface.
    Content show(Content content);

    int tableRow(int viewRow) const; // 0 for a row outside the view
    bool isAddingRows() const; // some rows of the content are still to be announced

    // A column whose cells come after the table (the call journal's
    // durations, read once its rows show): until the table shown changes, its
    // cells show the texts filled in, kLatePlaceholder where none is yet.
    static const QString kLatePlaceholder;
    void startLateColumn(int column);
    // Room for the late column's texts: one null string per data row, made
    // off the interface thread, for it grows with the journal. Texts filled
    // in before it comes are dropped.
    void takeLateCells(QStringList room);
    // Texts of the late column, index i for table row i + 1; the views are
    // told once.
    void fillLateCells(const std::vector<FoundDuration> &cells);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int contentRows() const;
    void addRows();

    Content m_content;
    int m_rows = 0;   // rows the views know of; follows the content in show() and addRows()
    QTimer m_slices; // the next slice of rows to add
    int m_lateColumn = -1;
    QStringList m_lateCells; // by table row - 1; null: not known yet
};
