// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journalfilter.h"
#include "screens/common/backgroundtask.h"
#include "screens/journal/journalfilterbar.h"
#include "screens/journal/journaltablemodel.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class Dialogs;
class JournalGrid;
class Journal;
class QHBoxLayout;
class WorkProgress;

// A journal grid with its filter bar above and a progress bar below; the
// work on its journal runs off the interface thread, so the window never
// freezes: the assembly ("Обновить"), the sort of a title click, the filter
// and the CSV export. The grid shows the last complete journal until a new
// one is ready and then shows it at once. The filter and the sort are views
// (vectors of row numbers) over a journal that, once shown, nobody changes;
// the filter is kept across refreshes and sorts. A journal without rows
// shows one empty row, unless a filter is set. Every vector of rows is made
// off the interface thread, which only swaps pointers when work ends and
// lets go of the old ones off it as well. While a refresh, a sort or an
// export runs, title clicks wait for it to end.
class JournalView : public QWidget
{
    Q_OBJECT

public:
    // Assembles the page's journal of first to last, saying what it skipped
    // in report; on any thread.
    using Assembly = std::function<std::shared_ptr<const Journal>(const QDate &first, const QDate &last,
                                                                  const AssemblyControl &control,
                                                                  AssemblyReport &report)>;

    // titles, samples and textColumns: the page's columns, as JournalGrid
    // takes them. assembly builds its journal. dialogs, the page's, reports
    // the work's errors and says "Сохранено".
    JournalView(JournalFilterBar::Choice choice, bool markSystemAddresses, const QStringList &titles,
                const QStringList &samples, const QVector<int> &textColumns, Assembly assembly, Dialogs &dialogs,
                QWidget *parent);

    JournalGrid *grid() const { return m_grid; } // named "journalGrid"
    JournalFilterBar *filterBar() const { return m_bar; }
    // Puts the bar of other work of the page beside the view's own, in the
    // row under the grid that they keep while hidden; the view takes it.
    void addProgress(WorkProgress *bar);

    // Builds the journal of first to last anew, an assembly still running
    // cancelled first. Afterwards the lines it skipped are reported once.
    void refresh(const QDate &first, const QDate &last);
    void cancelRefresh(); // the grid keeps what it shows
    bool isRefreshing() const { return m_assembly.isRunning(); }
    // The page's "Обновить": a refresh, or while one runs (the button then
    // reading refreshCaption(), "Отмена") its cancel; nothing over an
    // interval whose first day lies after its last.
    void refreshPressed(const QDate &first, const QDate &last);
    QString refreshCaption() const;
    // A refresh, a sort or an export runs.
    bool isBusy() const { return m_assembly.isRunning() || m_work.isRunning(); }
    bool isFiltering() const { return m_filterTask.isRunning(); }

    // A click on column's title (the grid tells of it, the page calls
    // this): sorts the journal by the column, or does so once the running
    // work ends.
    void sortByTitle(int column);

    // Shows journal in place of the journal shown, with the same rows in the
    // same places, only more cells filled (the call journal's recording
    // lengths, read after its rows): the sort and the filter stay, a filter
    // being found anew over the cells added.
    void completeJournal(std::shared_ptr<const Journal> journal);

    // Writes the rows shown, in the order shown and under the titles shown,
    // to path as CSV, then says "Сохранено".
    void exportCsv(const QString &path);

signals:
    void busyChanged();
    void journalTaken(); // a refresh's journal is shown

private:
    struct Assembled;
    struct Sorted;
    struct Filtered;

    void takeJournal(Assembled &&assembled);
    void startSort(int column);
    void takeOrder(Sorted &&sorted);
    void filterChanged();
    void updateRows();
    void startFilter();
    void takeFilter(Filtered &&filtered);
    void showRows(JournalRows rows);
    void workStarted();
    void workEnded();

    Dialogs &m_dialogs;
    JournalFilterBar *m_bar;
    JournalGrid *m_grid;
    WorkProgress *m_progress;
    QHBoxLayout *m_progressRow;
    const Assembly m_assemble;

    std::shared_ptr<const Journal> m_journal; // the journal shown
    JournalFilter m_filter;     // the one the bar asks for
    JournalFilter m_keptFilter; // the one m_kept was found with
    JournalRows m_kept;         // journal rows m_keptFilter keeps, rising; null: all
    JournalRows m_order;        // journal rows in the order of the last sort; null: log order
    JournalSort m_sort;         // the last sort, that of m_order
    int m_pendingTitle = -1;    // a title clicked while busy
    int m_sortColumn = -1;      // the column m_work sorts by; -1 while it exports

    // Last, so that they stop their jobs before anything else goes.
    BackgroundTask m_filterTask;
    BackgroundTask m_work; // a sort or an export
    BackgroundTask m_assembly;
    QString m_workFormat; // the progress text of m_work's job
};
