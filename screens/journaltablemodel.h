#pragma once

#include <QAbstractTableModel>

#include <functional>

class JournalTable;

// Shows a journal row table: its row 0 as the horizontal titles, its data
// rows as the rows. Cells are read straight from the table, never copied;
// a cell longer than any column shows its beginning and "…".
// The table is not owned and must outlive the model.
class JournalTableModel : public QAbstractTableModel
{
public:
    JournalTableModel(JournalTable &table, QObject *parent);

    const JournalTable &table() const { return m_table; }

    // Runs change on the table, then tells the views what changed, also when
    // change throws (an assembly stopped by an error keeps the rows written).
    // Views keep their current row number, as the grid did.
    void rewrite(const std::function<void(JournalTable &)> &change);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void syncRowCount();

    JournalTable &m_table;
    int m_rows; // data rows the views know of; follows the table in rewrite()
};
