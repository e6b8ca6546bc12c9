// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/journalview.h"

#include "card/savefile.h"
#include "journals/journal.h"
#include "journals/journalcsv.h"
#include "journals/journalsort.h"
#include "screens/common/dialogs.h"
#include "screens/common/journalcontrols.h"
#include "screens/common/workprogress.h"
#include "screens/journal/journalgrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <numeric>
#include <vector>

namespace {

constexpr int kSpacing = 3;
const char *const kRowsWritten = QT_TRANSLATE_NOOP("JournalView", "Записано строк: %v из %m");

JournalRows shared(QVector<int> rows)
{
    return std::make_shared<const QVector<int>>(std::move(rows));
}

// The rows a view shows: the sort's order (log order when there is none)
// restricted to the rows the filter kept (all when there are none). When
// both are set this is a pass over every row, for a job to make.
JournalRows shownRows(const JournalRows &order, const JournalRows &kept, int dataRows)
{
    if (!kept)
        return order;
    if (!order)
        return kept;
    std::vector<bool> keep(size_t(dataRows) + 1);
    for (const int row : *kept)
        keep[row] = true;
    QVector<int> shown;
    shown.reserve(kept->size());
    for (const int row : *order) {
        if (keep[row])
            shown.append(row);
    }
    return shared(std::move(shown));
}

// Rows as a view of every row in the journal's own order lists them.
QVector<int> listedRows(const Journal &journal, const JournalRows &rows)
{
    if (rows)
        return *rows;
    QVector<int> all(journal.rowCount());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

} // namespace

// What an assembly hands over: the journal with what it found of it, all made
// off the interface thread.
struct JournalView::Assembled
{
    std::shared_ptr<const Journal> journal;
    AssemblyReport report;
    JournalFilter filter; // the one kept was found with
    JournalRows kept;     // null when filter keeps all
    QStringList concentrators;
};

// What a sort hands over: its order, and the rows it shows under the
// filter's rows that were kept when it started.
struct JournalView::Sorted
{
    std::shared_ptr<const Journal> journal;
    JournalSort sort;
    JournalRows kept;
    JournalRows order;
    JournalRows shown;
};

// What a filter hands over: the rows it keeps, and the rows it shows in the
// order of the sort that was shown when it started.
struct JournalView::Filtered
{
    std::shared_ptr<const Journal> journal;
    JournalFilter filter;
    JournalRows order;
    JournalRows kept;
    JournalRows shown;
};

JournalView::JournalView(JournalFilterBar::Choice choice, bool markSystemAddresses, const QStringList &titles,
                         const QStringList &samples, const QVector<int> &textColumns, Assembly assembly,
                         Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_dialogs(dialogs), m_bar(new JournalFilterBar(choice, this)),
      m_grid(new JournalGrid(markSystemAddresses, titles, samples, textColumns, this)), m_progress(new WorkProgress(this)),
      m_progressRow(new QHBoxLayout), m_assemble(std::move(assembly)), m_journal(m_grid->sharedJournal()),
      m_filterTask(dialogs), m_work(dialogs), m_assembly(dialogs)
{
    m_grid->setObjectName(QStringLiteral("journalGrid"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(m_bar);
    column->addWidget(m_grid, 1);
    m_progressRow->addWidget(m_progress);
    column->addLayout(m_progressRow);

    connect(m_bar, &JournalFilterBar::filterChanged, this, &JournalView::filterChanged);
    connect(&m_assembly, &BackgroundTask::progressed, this,
            [this](int done, int total) { m_progress->showProgress(WorkProgress::daysRead(), done, total); });
    connect(&m_work, &BackgroundTask::progressed, this,
            [this](int done, int total) { m_progress->showProgress(m_workFormat, done, total); });
    connect(&m_assembly, &BackgroundTask::finished, this, &JournalView::workEnded);
    connect(&m_work, &BackgroundTask::finished, this, &JournalView::workEnded);
}

void JournalView::addProgress(WorkProgress *bar)
{
    m_progressRow->addWidget(bar);
}

void JournalView::refresh(const QDate &first, const QDate &last)
{
    const Assembly assemble = m_assemble;
    const JournalFilter filter = m_filter;
    m_assembly.start(
        [first, last, assemble, filter](TaskControl &control) {
            Assembled assembled;
            assembled.journal = assemble(first, last, control.assemblyControl(), assembled.report);
            assembled.filter = filter;
            if (!filter.keepsAll())
                assembled.kept = shared(filterRows(*assembled.journal, filter, [&control] { return control.isCancelled(); }));
            assembled.concentrators = concentratorNumbers(*assembled.journal);
            return assembled;
        },
        [this](Assembled assembled) {
            const AssemblyReport report = assembled.report;
            takeJournal(std::move(assembled));
            workEnded();
            reportSkippedLines(m_dialogs, report);
        });
    workStarted();
}

void JournalView::cancelRefresh()
{
    m_assembly.cancel();
    workEnded();
}

void JournalView::refreshPressed(const QDate &first, const QDate &last)
{
    if (isRefreshing())
        cancelRefresh();
    else if (first <= last) // a reversed interval is told beside the pickers
        refresh(first, last);
}

QString JournalView::refreshCaption() const
{
    return isRefreshing() ? cancelButtonText() : refreshButtonText();
}

// The new journal in log order, its titles unmarked, under the filter it was
// found with; a filter asked for since then follows. The old journal and its
// views are let go of off this thread.
void JournalView::takeJournal(Assembled &&assembled)
{
    m_sort = {};
    m_bar->setConcentrators(assembled.concentrators);
    m_filterTask.cancel(); // it works on the journal going away
    releaseOffThread(std::exchange(m_journal, std::move(assembled.journal)),
                     std::exchange(m_kept, std::move(assembled.kept)), std::exchange(m_order, nullptr));
    m_keptFilter = assembled.filter;
    updateRows();
    emit journalTaken();
}

// The same rows with cells filled in since (the call journal's lengths):
// row numbers, and so the order, stay; what the search finds may not.
void JournalView::completeJournal(std::shared_ptr<const Journal> journal)
{
    // A sort of the old cells ends unshown: it is done again on these.
    if (m_work.isRunning() && m_sortColumn >= 0 && m_pendingTitle < 0)
        m_pendingTitle = m_sortColumn;
    m_filterTask.cancel();
    releaseOffThread(std::exchange(m_journal, std::move(journal)), std::exchange(m_kept, nullptr));
    m_keptFilter = JournalFilter(); // found on the old cells
    updateRows();
}

void JournalView::sortByTitle(int column)
{
    if (column < 0 || column >= Journal::kColumns)
        return;
    if (isBusy()) {
        m_pendingTitle = column;
        return;
    }
    startSort(column);
}

void JournalView::startSort(int column)
{
    Sorted request;
    request.journal = m_journal;
    request.sort = m_sort.clicked(column);
    request.kept = m_kept;
    m_sortColumn = column;
    m_workFormat.clear();
    m_work.start(
        [sorted = std::move(request)](TaskControl &) mutable {
            sorted.order = shared(sortedRows(*sorted.journal, sorted.sort));
            sorted.shown = shownRows(sorted.order, sorted.kept, sorted.journal->rowCount());
            return std::move(sorted);
        },
        [this](Sorted sorted) { takeOrder(std::move(sorted)); });
    workStarted();
}

void JournalView::takeOrder(Sorted &&sorted)
{
    if (sorted.journal != m_journal)
        return; // a refresh replaced the journal meanwhile
    releaseOffThread(std::exchange(m_order, std::move(sorted.order)));
    m_sort = sorted.sort;
    if (sorted.kept == m_kept)
        showRows(std::move(sorted.shown));
    else
        updateRows(); // a filter ended meanwhile
}

void JournalView::filterChanged()
{
    m_filter = m_bar->filter();
    updateRows();
}

// Shows the rows of the filter asked for in the order of the last sort: at
// once when that needs no pass over the rows, through a filter job otherwise.
void JournalView::updateRows()
{
    if (m_filter.keepsAll()) {
        releaseOffThread(std::exchange(m_kept, nullptr));
        m_keptFilter = m_filter;
    }
    if (m_keptFilter != m_filter || (m_kept && m_order)) {
        startFilter();
        return;
    }
    m_filterTask.cancel(); // what it would find is shown now
    showRows(m_kept ? m_kept : m_order);
}

// Finds the rows of the filter asked for, unless they were found already, and
// lists them in the order of the last sort.
void JournalView::startFilter()
{
    const bool found = m_keptFilter == m_filter;
    Filtered request;
    request.journal = m_journal;
    request.filter = m_filter;
    request.order = m_order;
    if (found)
        request.kept = m_kept;
    m_filterTask.start(
        [filtered = std::move(request), found](TaskControl &control) mutable {
            if (!found) {
                filtered.kept = shared(filterRows(*filtered.journal, filtered.filter,
                                                  [&control] { return control.isCancelled(); }));
            }
            filtered.shown = shownRows(filtered.order, filtered.kept, filtered.journal->rowCount());
            return std::move(filtered);
        },
        [this](Filtered filtered) { takeFilter(std::move(filtered)); });
}

void JournalView::takeFilter(Filtered &&filtered)
{
    if (filtered.journal != m_journal)
        return;
    if (filtered.kept != m_kept)
        releaseOffThread(std::exchange(m_kept, std::move(filtered.kept)));
    m_keptFilter = filtered.filter;
    if (filtered.order == m_order)
        showRows(std::move(filtered.shown));
    else
        updateRows(); // a sort ended meanwhile
}

void JournalView::exportCsv(const QString &path)
{
    const std::shared_ptr<const Journal> journal = m_grid->sharedJournal();
    const QStringList titles = m_grid->titles();
    const JournalRows rows = m_grid->shownRows();
    m_workFormat = tr(kRowsWritten);
    m_sortColumn = -1;
    m_work.start(
        [journal, titles, rows, path](TaskControl &control) {
            const QByteArray csv =
                journalCsvBytes(*journal, titles, listedRows(*journal, rows), control.assemblyControl());
            if (control.isCancelled())
                return false;
            replaceFile(CardPath(path), csv);
            return true;
        },
        [this](bool) { confirmSaved(m_dialogs); });
    workStarted();
}

// Rows shown of the journal; a journal without rows shows one empty row under
// its titles, unless a filter is set.
void JournalView::showRows(JournalRows rows)
{
    const int journalRows = m_journal->rowCount();
    m_bar->showCount(rows ? int(rows->size()) : journalRows, journalRows);
    if (journalRows == 0 && !m_kept)
        rows = shared({JournalTableModel::kEmptyRow});
    m_grid->showJournal(m_journal, std::move(rows), m_sort);
}

void JournalView::workStarted()
{
    m_progress->workStarted();
    m_grid->setHintShown(false);
    emit busyChanged();
}

void JournalView::workEnded()
{
    if (!isBusy())
        m_progress->workEnded();
    m_grid->setHintShown(!isBusy());
    emit busyChanged();
    if (m_pendingTitle >= 0 && !isBusy())
        startSort(std::exchange(m_pendingTitle, -1));
}
