// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaltablemodel.h"

#include "calldurations.h"
#include "journaltable.h"

namespace {
constexpr Qt::Alignment kCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// No column shows more; a line of megabytes in a damaged log would otherwise
// take seconds to lay out at every paint. The table keeps the whole text.
constexpr qsizetype kShownChars = 1000;
const QChar kCutMark = u'…';
} // namespace

const QString JournalTableModel::kLatePlaceholder = QStringLiteral("…");

JournalTableModel::JournalTableModel(std::shared_ptr<const JournalTable> table, const QStringList &titles,
                                     QObject *parent)
    : QAbstractTableModel(parent), m_table(std::move(table)), m_titles(titles)
{
    // Table row 0 is not a data row, so listing starts at 1: a table of 5 rows gives 1, 2, 3, 4.
    for (int row = 1; row < m_table->rowCount(); ++row)
        m_shown.append(row);
    m_rows = int(m_shown.size());
}

void JournalTableModel::show(std::shared_ptr<const JournalTable> table, const QStringList &titles, QVector<int> rows)
{
    // Rows are announced as added or removed rather than by a reset, which
    // would lose the column widths and the current row.
    if (table != m_table) {
        // The late texts belong to one table's rows. The same table shown again, after a sort or a
        // filter, keeps them.
        m_lateColumn = -1;
        m_lateCells.clear();
    }
    m_table = std::move(table);
    m_titles = titles;
    m_shown = std::move(rows);
    // Sets m_rows to the new length, telling the views, before m_rows is used below.
    syncRowCount(int(m_shown.size()));
    // The count change touches only the tail, while the rows that stay may now stand for other
    // table rows, so all are repainted. With no rows there is no valid index to name.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, JournalTable::kColumns - 1));
    emit headerDataChanged(Qt::Horizontal, 0, JournalTable::kColumns - 1);
}

void JournalTableModel::syncRowCount(int rows)
{
    if (rows < m_rows) {
        // Both ends are inclusive: going from 10 rows to 4 removes 4 to 9, and going back inserts
        // 4 to 9.
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

int JournalTableModel::tableRow(int viewRow) const
{
    return viewRow >= 0 && viewRow < m_shown.size() ? m_shown[viewRow] : 0;
}

void JournalTableModel::startLateColumn(int column)
{
    m_lateColumn = column;
    // Null strings, placed by table row rather than view row, so a new order needs no rearranging.
    m_lateCells = QStringList(std::max(m_table->rowCount() - 1, 0));
    if (m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column));
}

void JournalTableModel::fillLateCells(const std::vector<FoundDuration> &cells)
{
    if (m_lateColumn < 0 || cells.empty())
        return;
    for (const FoundDuration &cell : cells) {
        // An index beyond the table's data rows is dropped.
        if (cell.index >= 0 && cell.index < m_lateCells.size())
            m_lateCells[cell.index] = cell.text;
    }
    // One signal for the column: the view repaints what it shows of it.
    if (m_rows > 0)
        emit dataChanged(index(0, m_lateColumn), index(m_rows - 1, m_lateColumn));
}

int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows;
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : JournalTable::kColumns;
}

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return QVariant();
    if (role == Qt::DisplayRole && index.column() == m_lateColumn) {
        // View row to table row, then less 1 for the late list. Only a null text gives the
        // placeholder; an empty one that is not null shows as a blank cell.
        const QString late = m_lateCells.value(m_shown[index.row()] - 1);
        return late.isNull() ? kLatePlaceholder : late;
    }
    if (role == Qt::DisplayRole) {
        // One character over the limit is requested to tell a cut from an exact fit: 1000
        // characters show whole, 1001 become 999 and the mark.
        const QString head = m_table->cellHead(m_shown[index.row()], index.column(), kShownChars + 1);
        return head.size() > kShownChars ? head.left(kShownChars - 1) + kCutMark : head;
    }
    if (role == Qt::TextAlignmentRole)
        return int(kCellAlignment);
    return QVariant();
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_titles.value(section);
    if (role == Qt::TextAlignmentRole)
        return int(kCellAlignment);
    return QVariant();
}
