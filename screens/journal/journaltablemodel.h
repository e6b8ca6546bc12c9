// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journalsort.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>
#include <vector>

class Journal;
struct FoundLength;

// The rows a view of a journal shows: journal row numbers in the order shown,
// made off the interface thread and never changed afterwards; null for every
// row in the journal's own order. A number the journal does not have
// (kEmptyRow) is a row shown empty.
using JournalRows = std::shared_ptr<const QVector<int>>;

// Shows a view of a journal: its titles as the horizontal header, the sort's
// mark (" (A)", " (D)") on its column's title, and the journal's rows listed
// in a vector of row numbers, in the order shown; a filter or a sort changes
// only that vector. Cells are made from the journal's values as they are
// shown (CellFormat), never kept; a cell longer than any column shows its
// beginning and "…". The journal and the rows are shared read-only, so that
// work on other threads can read them while they are shown, and taking new
// ones costs the same whatever their size. Views do work for each row added,
// so many rows added are announced in slices, one per turn of the event loop.
class JournalTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // A row shown empty: the grid's rows before the first journal, and the
    // one row of a journal without rows.
    static constexpr int kEmptyRow = -1;
    // What a row records (RowKind), as an int; none for an empty row.
    static constexpr int RowKindRole = Qt::UserRole;
    // Whether the row's event has not ended within the interval (Journal::isOpen).
    static constexpr int OpenRole = Qt::UserRole + 1;
    // Whether no acknowledgement reached the row (Journal::isUnacknowledged).
    static constexpr int UnacknowledgedRole = Qt::UserRole + 2;
    // What a cell's text does not say, as its tool tip and to assistive
    // technology: every cell of an open event, the delay cell of a row no
    // acknowledgement reached.
    static constexpr const char *kOpenTip = QT_TR_NOOP("открыто");
    static constexpr int kAckColumn = 4; // the acknowledgement delay's, in both journals
    static constexpr const char *kUnacknowledgedTip = QT_TR_NOOP("без ознакомления");

    // What the model shows; its pointers change only as a whole.
    struct Content
    {
        std::shared_ptr<const Journal> journal;
        JournalRows rows;
        JournalSort sort; // marked on its column's title
    };

    JournalTableModel(const QStringList &titles, Content content, QObject *parent);

    const Journal &journal() const { return *m_content.journal; }
    const Content &content() const { return m_content; }
    const QStringList &titles() const { return m_shownTitles; } // the sort's mark included

    // Shows content instead. Views keep their current row number and their
    // column widths, as the grid did. Gives back what was shown, for the
    // caller to let go of where freeing it does not hold up the interface.
    Content show(Content content);

    int journalRow(int viewRow) const; // kEmptyRow for a row outside the view
    bool isAddingRows() const; // some rows of the content are still to be announced

    // A column whose cells come after the journal (the call journal's
    // recording lengths, read once its rows show): until the journal shown
    // changes, its cells show the texts filled in, kLatePlaceholder where
    // none is yet.
    static const QString kLatePlaceholder;
    void startLateColumn(int column);
    // Room for the late column's texts: one null string per row, made off
    // the interface thread, for it grows with the journal. Texts filled in
    // before it comes are dropped.
    void takeLateCells(QStringList room);
    // Lengths of the late column, index i for journal row i; the views are
    // told once.
    void fillLateCells(const std::vector<FoundLength> &cells);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int contentRows() const;
    void addRows();
    QString cellText(int row, int column) const;

    const QStringList m_titles; // without a sort's mark
    Content m_content;
    QStringList m_shownTitles; // m_titles marked with m_content's sort
    int m_rows = 0;   // rows the views know of; follows the content in show() and addRows()
    QTimer m_slices; // the next slice of rows to add
    int m_lateColumn = -1;
    QStringList m_lateCells; // by journal row; null: not known yet
};
