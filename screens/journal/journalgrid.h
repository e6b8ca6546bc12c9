// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screens/journal/journaltablemodel.h"

#include <QSet>
#include <QTableView>
#include <QVector>

#include <limits>
#include <memory>

class QLabel;

// The grid of both journal pages: shows a view of a journal (its titles in
// the header, the sort as the header's sort indicator and its title's mark,
// the rows of a filter and a sort) through a model.
// Whole rows are selected, nothing is edited; the user resizes columns, and
// a double click on a title's right edge fits the column to its content. The
// columns fill the grid's width: the text columns share what the others
// leave. A cell or a title cut by its column shows its whole text as a tool
// tip. Tab leaves the grid. Until the first journal it shows four empty rows
// under a line that says how to get one (see setHintShown()).
class JournalGrid : public QTableView
{
    Q_OBJECT

public:
    // Samples of both journals' columns: a usual address, channel name and
    // concentrator or channel number at their longest. The names stand for
    // the card's own, which no translation changes: they are measured as
    // they are, untranslated.
    static inline const QString kAddressSample = QString::fromUtf8(QT_TRANSLATE_NOOP("JournalGrid", "Подъезд 10"));
    static inline const QString kChannelSample = QString::fromUtf8(QT_TRANSLATE_NOOP("JournalGrid", "Дверь шахты"));
    static inline const QString kNumberSample = QStringLiteral("000");

    // markSystemAddresses: the event page's sky-blue "СИСТЕМА" cells.
    // samples: each column's widest usual content, which it is wide enough
    // for in the grid's font (an empty sample hides the column); textColumns:
    // the columns that share the rest of the grid's width; see fitColumns().
    JournalGrid(bool markSystemAddresses, const QStringList &titles, const QStringList &samples,
                const QVector<int> &textColumns, QWidget *parent);

    const Journal &journal() const;
    const std::shared_ptr<const Journal> &sharedJournal() const;
    const QStringList &titles() const;        // as shown, the sort's mark included
    const JournalRows &shownRows() const;     // journal rows, in the order shown
    // Many rows shown anew reach the grid over a few turns of the event loop.
    bool isAddingRows() const;
    JournalTableModel *journalModel() const { return m_model; }

    // Shows rows (journal row numbers) of journal in the order of sort; the
    // current row number stays and choosing it is not signalled. Costs the
    // same whatever the sizes: what was shown is let go of off the interface
    // thread.
    void showJournal(std::shared_ptr<const Journal> journal, JournalRows rows, const JournalSort &sort);
    // Whether the line over the empty rows is wanted: not while a journal is
    // being made. Once a journal was shown, it never shows again.
    void setHintShown(bool shown);

    // Lays the columns out over the viewport's width: a column the user
    // resized keeps his width; any other is at least as wide as its sample
    // and its title; the text columns the user left alone share the rest,
    // first as their rows on screen need to be shown whole, so that no strip
    // stays empty. Done again whenever the viewport's width changes and when
    // other rows come on screen (a journal shown, not a scroll).
    void fitColumns();

    int currentRow() const; // journal row of the current row (from 0), kEmptyRow when none

    // Rows added below those shown change only the scroll bar: the viewport
    // is not painted again for each slice of a long journal.
    void doItemsLayout() override;

signals:
    void titleClicked(int column);
    void rowChosen();      // a data row clicked, or the keyboard moved the current row
    void gridDoubleClicked(); // anywhere on the grid

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void reset() override;

private:
    void currentRowMoved();
    void showSort(const JournalSort &sort);
    void layOutColumns();
    void fitRowHeight();
    int leastWidth(int column) const;
    int shownTextWidth(int column) const;
    int cellMargin() const;
    void showTitleTip(QHelpEvent *event);
    void showCellTip(QHelpEvent *event);

    JournalTableModel *m_model;
    QLabel *m_emptyHint; // over the viewport until the first journal
    bool m_journalShown = false; // and with it the hint gone for good
    const QStringList m_designTitles; // without a sort's mark
    const QStringList m_samples;
    const QVector<int> m_textColumns;
    QSet<int> m_resizedByUser;
    bool m_fitting = false; // the columns are being laid out by fitColumns()
    bool m_refit = false;   // the viewport's width changed meanwhile
    bool m_quiet = false; // the row moved by the program, not the user
    bool m_pressed = false; // a press that a release makes a click
    int m_rowAtPress = -1;
    // The first row added since the last layout; 0 as well after rows were
    // removed or the model reset, which move rows already shown.
    int m_addedFrom = kNothingAdded;
    static constexpr int kNothingAdded = std::numeric_limits<int>::max();
};
