// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/journaltablemodel.h"

#include "card/cp1251.h"
#include "journals/calldurations.h"
#include "journals/calljournal.h"
#include "journals/cellformat.h"
#include "journals/eventjournal.h"
#include "journals/journal.h"
#include "screens/common/backgroundtask.h"

static_assert(JournalTableModel::kAckColumn == EventColumn::Ack && JournalTableModel::kAckColumn == CallColumn::Ack);

namespace {
constexpr Qt::Alignment kCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// No column shows more; a line of megabytes in a damaged log would otherwise
// take seconds to lay out at every paint. The journal keeps the whole text.
constexpr qsizetype kShownChars = 1000;
const QChar kCutMark = u'…';
const char *const kAscendingText = QT_TRANSLATE_NOOP("JournalTableModel", "сортировка по возрастанию");
const char *const kDescendingText = QT_TRANSLATE_NOOP("JournalTableModel", "сортировка по убыванию");
// Rows announced at once: the views' own list of rows grows by that many, a
// few milliseconds when its memory is new.
constexpr int kRowsPerSlice = 1 << 14;
} // namespace

const QString JournalTableModel::kLatePlaceholder = QStringLiteral("…");

JournalTableModel::JournalTableModel(const QStringList &titles, Content content, QObject *parent)
    : QAbstractTableModel(parent), m_titles(titles), m_content(std::move(content)),
      m_shownTitles(markedTitles(m_titles, m_content.sort))
{
    m_rows = contentRows();
    m_slices.setSingleShot(true);
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &JournalTableModel::addRows);
}

JournalTableModel::Content JournalTableModel::show(Content content)
{
    // Rows are announced as added or removed rather than by a reset, which
    // would lose the column widths and the current row. Either way the views
    // do work only for the rows added or removed.
    if (content.journal != m_content.journal) {
        m_lateColumn = -1;
        releaseOffThread(std::exchange(m_lateCells, {}));
    }
    std::swap(m_content, content);
    m_shownTitles = markedTitles(m_titles, m_content.sort);
    const int rows = contentRows();
    if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, Journal::kColumns - 1));
    emit headerDataChanged(Qt::Horizontal, 0, Journal::kColumns - 1);
    addRows();
    return content;
}

int JournalTableModel::contentRows() const
{
    if (m_content.rows)
        return int(m_content.rows->size());
    return m_content.journal->rowCount();
}

// Announces the next slice of the rows the content has beyond those the
// views know of; the rest after the event loop's next turn.
void JournalTableModel::addRows()
{
    const int rows = contentRows();
    if (rows > m_rows) {
        const int added = std::min(rows, m_rows + kRowsPerSlice);
        beginInsertRows(QModelIndex(), m_rows, added - 1);
        m_rows = added;
        endInsertRows();
    }
    if (m_rows < rows)
        m_slices.start();
}

bool JournalTableModel::isAddingRows() const
{
    return m_rows < contentRows();
}

int JournalTableModel::journalRow(int viewRow) const
{
    // Between taking new content and announcing its rows, views may still ask
    // for rows the content no longer has.
    if (viewRow < 0 || viewRow >= m_rows || viewRow >= contentRows())
        return kEmptyRow;
    return m_content.rows ? (*m_content.rows)[viewRow] : viewRow;
}

void JournalTableModel::startLateColumn(int column)
{
    m_lateColumn = column;
    releaseOffThread(std::exchange(m_lateCells, {}));
    if (m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column));
}

void JournalTableModel::takeLateCells(QStringList room)
{
    releaseOffThread(std::exchange(m_lateCells, std::move(room)));
}

void JournalTableModel::fillLateCells(const std::vector<FoundLength> &cells)
{
    if (m_lateColumn < 0 || cells.empty())
        return;
    for (const FoundLength &cell : cells) {
        if (cell.index >= 0 && cell.index < m_lateCells.size())
            m_lateCells[cell.index] = recordingLengthText(cell.length);
    }
    // One signal for the column: the view repaints what it shows of it.
    if (m_rows > 0)
        emit dataChanged(index(0, m_lateColumn), index(m_rows - 1, m_lateColumn));
}

int JournalTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int JournalTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Journal::kColumns;
}

// The cell's text as the journal's values make it, its first kShownChars
// characters at most, decoding no more of it.
QString JournalTableModel::cellText(int row, int column) const
{
    CellFormat format(m_content.journal->texts());
    const QByteArrayView bytes = format.bytes(m_content.journal->cell(row, column));
    if (bytes.size() <= kShownChars)
        return Cp1251::decode(bytes.data(), bytes.size());
    return Cp1251::decode(bytes.data(), kShownChars - 1) + kCutMark;
}

QVariant JournalTableModel::data(const QModelIndex &index, int role) const
{
    const int row = journalRow(index.isValid() ? index.row() : -1);
    if (row < 0 || row >= m_content.journal->rowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == m_lateColumn) {
            const QString late = m_lateCells.value(row);
            return late.isNull() ? kLatePlaceholder : late;
        }
        return cellText(row, index.column());
    case Qt::TextAlignmentRole:
        return int(kCellAlignment);
    case RowKindRole:
        return int(m_content.journal->rowKind(row));
    case OpenRole:
        return m_content.journal->isOpen(row);
    case UnacknowledgedRole:
        return m_content.journal->isUnacknowledged(row);
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (m_content.journal->isOpen(row))
            return tr(kOpenTip);
        if (index.column() == kAckColumn && m_content.journal->isUnacknowledged(row))
            return tr(kUnacknowledgedTip);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_shownTitles.value(section);
    if (role == Qt::TextAlignmentRole)
        return int(kCellAlignment);
    // The mark in the title is read out as a letter; the order is said in words.
    if (role == Qt::AccessibleDescriptionRole && m_content.sort.column == section)
        return tr(m_content.sort.descending ? kDescendingText : kAscendingText);
    return QVariant();
}
