#include "journaltablemodel.h"

#include "journaltable.h"

#include <QScopeGuard>

namespace {
constexpr Qt::Alignment kCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// No column shows more; a line of megabytes in a damaged log would otherwise
// take seconds to lay out at every paint. The table keeps the whole text.
constexpr qsizetype kShownChars = 1000;
const QChar kCutMark = u'…';

int DataRows(const JournalTable &table)
{
    return qMax(0, table.rowCount() - 1);
}
} // namespace

JournalTableModel::JournalTableModel(JournalTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(DataRows(table))
{
}

void JournalTableModel::rewrite(const std::function<void(JournalTable &)> &change)
{
    // Rows are announced as added or removed rather than by a reset, which
    // would lose the column widths and the current row.
    const auto tell = qScopeGuard([this] {
        syncRowCount();
        if (m_rows > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, JournalTable::kColumns - 1));
        emit headerDataChanged(Qt::Horizontal, 0, JournalTable::kColumns - 1);
    });
    change(m_table);
}

void JournalTableModel::syncRowCount()
{
    const int rows = DataRows(m_table);
    if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : JournalTable::kColumns;
}

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole) {
        const QString head = m_table.cellHead(index.row() + 1, index.column(), kShownChars + 1);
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
        return m_table.cell(0, section);
    if (role == Qt::TextAlignmentRole)
        return int(kCellAlignment);
    return QVariant();
}
