// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class JournalTable;
struct FoundDuration;

// Shows a view of a journal row table: titles as the horizontal header, and
// the table's rows listed in a vector of row numbers, in the order shown, as
// the rows; a filter or a sort changes only that vector. Cells are read
// straight from the table, never copied; a cell longer than any column shows
// its beginning and "…". The table is shared read-only, so that work on
// other threads can read it while it is shown.
class JournalTableModel : public QAbstractTableModel
{
public:
    JournalTableModel(std::shared_ptr<const JournalTable> table, const QStringList &titles, QObject *parent);

    const JournalTable &table() const { return *m_table; }
    const std::shared_ptr<const JournalTable> &sharedTable() const { return m_table; }
    const QStringList &titles() const { return m_titles; }
    const QVector<int> &shownRows() const { return m_shown; }

    // Shows rows (table row numbers) of table under titles. Views keep their
    // current row number and their column widths, as the grid did; the
    // table's last holder lets it go.
    void show(std::shared_ptr<const JournalTable> table, const QStringList &titles, QVector<int> rows);

    int tableRow(int viewRow) const; // 0 for a row outside the view

    // A column whose cells come after the table (the call journal's
    // durations, read once its rows show): until the table shown changes, its
    // cells show the texts filled in, kLatePlaceholder where none is yet.
    static const QString kLatePlaceholder;
    void startLateColumn(int column);
    // Texts of the late column, index i for table row i + 1; the views are
    // told once.
    void fillLateCells(const std::vector<FoundDuration> &cells);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void syncRowCount(int rows);

    std::shared_ptr<const JournalTable> m_table;
    QStringList m_titles;
    QVector<int> m_shown;
    int m_rows = 0; // rows the views know of; follows m_shown in show()
    int m_lateColumn = -1;
    QStringList m_lateCells; // by table row - 1; null: not known yet
};
