// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalview.h"

#include "dialogs.h"
#include "journalcontrols.h"
#include "journalcsv.h"
#include "journalgrid.h"
#include "journalsort.h"
#include "journaltable.h"
#include "savefile.h"
#include "workprogress.h"

#include <QVBoxLayout>

#include <numeric>
#include <vector>

namespace {

constexpr int kSpacing = 3;
const QString kRowsWritten = QStringLiteral("Записано строк: %v из %m");

// The rows a view shows: the sort's order (log order when there is none)
// restricted to the rows the filter kept.
QVector<int> shownRows(const QVector<int> &order, const QVector<int> &kept, bool filtered, int dataRows)
{
    // An empty order means no sort, so the kept rows serve as they are.
    if (filtered && order.isEmpty())
        return kept;
    if (!filtered && !order.isEmpty())
        return order;
    if (!filtered) {
        QVector<int> all(dataRows);
        std::iota(all.begin(), all.end(), 1);
        return all;
    }
    // Indexed by table row number, which starts at 1, hence one extra place; entry 0 stays unused.
    std::vector<bool> keep(size_t(dataRows) + 1);
    for (const int row : kept)
        keep[row] = true;
    QVector<int> shown;
    shown.reserve(kept.size());
    // Walking the order keeps the sort: order 3, 1, 2 with 1 and 3 kept gives 3, 1.
    for (const int row : order) {
        if (keep[row])
            shown.append(row);
    }
    return shown;
}

} // namespace

// What an assembly hands over: the journal with what it found of it, all made
// off the interface thread.
struct JournalView::Assembled
{
    std::shared_ptr<const JournalTable> table;
    AssemblyReport report;
    JournalFilter filter; // the one kept was found with
    // Left empty when the filter keeps all; the filter beside it tells that from a search that
    // found nothing.
    QVector<int> kept;
    QStringList concentrators;
};

JournalView::JournalView(JournalFilterBar::Choice choice, bool markSystemAddresses, const QStringList &titles,
                         const QVector<int> &widths, const QVector<int> &textColumns, Assembly assembly,
                         QWidget *parent)
    : QWidget(parent), m_bar(new JournalFilterBar(choice, this)),
      m_grid(new JournalGrid(markSystemAddresses, titles, widths, textColumns, this)), m_progress(new WorkProgress(this)),
      m_baseTitles(titles), m_assemble(assembly),
      m_table(m_grid->sharedTable()), m_titles(titles)
{
    m_grid->setObjectName(QStringLiteral("journalGrid"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    column->addWidget(m_bar);
    column->addWidget(m_grid, 1);
    column->addWidget(m_progress);

    connect(m_bar, &JournalFilterBar::filterChanged, this, &JournalView::filterChanged);
    connect(&m_assembly, &BackgroundTask::progressed, this,
            [this](int done, int total) { m_progress->showProgress(WorkProgress::kDaysRead, done, total); });
    connect(&m_work, &BackgroundTask::progressed, this,
            [this](int done, int total) { m_progress->showProgress(m_workFormat, done, total); });
    connect(&m_assembly, &BackgroundTask::finished, this, &JournalView::workEnded);
    connect(&m_work, &BackgroundTask::finished, this, &JournalView::workEnded);
    // Needs the grid's first table, taken above, and puts the count on the filter bar before any
    // refresh.
    showRows();
}

void JournalView::refresh(const QDate &first, const QDate &last)
{
    // The task gets copies, so the work off the interface thread reads no member that the user may
    // change meanwhile.
    const Assembly assemble = m_assemble;
    const JournalFilter filter = m_filter;
    m_assembly.start(
        [first, last, assemble, filter](TaskControl &control) {
            auto table = std::make_shared<JournalTable>();
            Assembled assembled;
            assembled.report = assemble(first, last, *table, control.assemblyControl());
            assembled.filter = filter;
            // Filtering here lets the new journal appear already filtered, with no moment of
            // showing every row.
            if (!filter.keepsAll())
                assembled.kept = filterRows(*table, filter, [&control] { return control.isCancelled(); });
            assembled.concentrators = concentratorNumbers(*table);
            assembled.table = std::move(table);
            return assembled;
        },
        [this](Assembled assembled) {
            // Copied out first, because the next call moves the rest away.
            const AssemblyReport report = assembled.report;
            takeJournal(std::move(assembled));
            workEnded();
            reportSkippedLines(report);
        });
    workStarted();
}

void JournalView::cancelRefresh()
{
    // The journal on screen stays, since only takeJournal() replaces it with an assembled one.
    m_assembly.cancel();
    workEnded();
}

void JournalView::refreshPressed(const QDate &first, const QDate &last)
{
    if (isRefreshing())
        cancelRefresh();
    else
        refresh(first, last);
}

QString JournalView::refreshCaption() const
{
    return isRefreshing() ? kCancelCaption : kRefreshCaption;
}

// The new journal in log order, with the titles the assembly wrote, under the
// filter it was found with; a filter asked for since then follows.
void JournalView::takeJournal(Assembled &&assembled)
{
    // The old order holds row numbers of the table going away, so the sort and its title mark are
    // dropped together.
    m_order.clear();
    m_titles = m_baseTitles;
    m_kept = std::move(assembled.kept);
    m_keptFilter = assembled.filter;
    m_bar->setConcentrators(assembled.concentrators);
    m_filterTask.cancel(); // it works on the journal going away
    m_table = std::move(assembled.table);
    showRows();
    // The filter may have changed while the journal was assembled. The rows found with the older
    // one stay on screen until this search ends.
    if (m_keptFilter != m_filter)
        startFilter();
    emit journalTaken();
}

// Swaps the table but keeps the sort order, the titles and the kept rows. The new table must
// therefore number its rows as the old one did; the filter is then run again over its contents.
void JournalView::completeJournal(std::shared_ptr<const JournalTable> table)
{
    m_filterTask.cancel();
    m_table = std::move(table);
    showRows();
    if (!m_filter.keepsAll())
        startFilter();
}

void JournalView::sortByTitle(int column)
{
    if (column < 0 || column >= JournalTable::kColumns)
        return;
    if (isBusy()) {
        // One place only: a later click replaces an earlier one, and workEnded() starts the sort
        // once nothing is running.
        m_pendingTitle = column;
        return;
    }
    startSort(column);
}

void JournalView::startSort(int column)
{
    // Decided from the title as it now stands, including a mark left by the last sort, so it must
    // be read before the titles change.
    const bool descending = sortsDescending(m_titles.value(column));
    // The shared pointer keeps the table alive for the worker and later tells whether it is still
    // the one shown.
    const std::shared_ptr<const JournalTable> table = m_table;
    // Clears the caption an export may have left.
    m_workFormat.clear();
    m_work.start([table, column, descending](TaskControl &) { return sortedRows(*table, column, descending); },
                 [this, table, column, descending](QVector<int> order) {
                     if (table != m_table)
                         return; // a refresh replaced the journal meanwhile
                     m_order = std::move(order);
                     // Marked from the base titles, so the mark of the previously sorted column
                     // disappears.
                     m_titles = markedTitles(m_baseTitles, column, descending);
                     showRows();
                 });
    workStarted();
}

void JournalView::filterChanged()
{
    m_filter = m_bar->filter();
    if (!m_filter.keepsAll()) {
        startFilter();
        return;
    }
    // A search still running would otherwise bring back its rows after the filter was lifted.
    m_filterTask.cancel();
    m_kept.clear();
    m_keptFilter = m_filter;
    showRows();
}

void JournalView::startFilter()
{
    const std::shared_ptr<const JournalTable> table = m_table;
    const JournalFilter filter = m_filter;
    // Runs without workStarted(), so this method does not bring up the progress display; the
    // previous rows stay until the result comes.
    m_filterTask.start(
        [table, filter](TaskControl &control) {
            return filterRows(*table, filter, [&control] { return control.isCancelled(); });
        },
        [this, table, filter](QVector<int> kept) {
            // Row numbers found in another table mean nothing in the present one.
            if (table != m_table)
                return;
            m_kept = std::move(kept);
            // Stored along with the rows it produced: showRows() reads the kept rows by this
            // filter, not by m_filter, which may already be newer.
            m_keptFilter = filter;
            showRows();
        });
}

void JournalView::exportCsv(const QString &path)
{
    // The table, titles and rows are fixed at the call, so a later sort, filter or refresh does
    // not alter the export. The rows come from the grid, in its order and under its filter.
    const std::shared_ptr<const JournalTable> table = m_table;
    const QStringList titles = m_titles;
    const QVector<int> rows = m_grid->shownRows();
    m_workFormat = kRowsWritten;
    m_work.start(
        [table, titles, rows, path](TaskControl &control) {
            const QByteArray csv = journalCsvBytes(*table, titles, rows, control.assemblyControl());
            // After a cancel the bytes may be incomplete, so the file at the path is left
            // untouched.
            if (control.isCancelled())
                return false;
            replaceFile(path, csv);
            return true;
        },
        [](bool) { Dialogs::instance().message(QStringLiteral("Сохранено"), Dialogs::Icon::Information); });
    workStarted();
}

void JournalView::showRows()
{
    // Row 0 is not counted, and a table with no rows at all gives 0 rather than -1.
    const int dataRows = std::max(m_table->rowCount() - 1, 0);
    QVector<int> rows = shownRows(m_order, m_kept, !m_keptFilter.keepsAll(), dataRows);
    const bool empty = !m_table->hasDataRows(); // its rows are only the grid's empty ones
    m_bar->showCount(empty ? 0 : int(rows.size()), empty ? 0 : dataRows);
    m_grid->showTable(m_table, m_titles, std::move(rows));
}

void JournalView::workStarted()
{
    m_progress->workStarted();
    emit busyChanged();
}

void JournalView::workEnded()
{
    // An assembly and other work can overlap; the progress display goes only when the last of them
    // ends.
    if (!isBusy())
        m_progress->workEnded();
    emit busyChanged();
    // The pending column is reset before the sort starts, so one click sorts once.
    if (m_pendingTitle >= 0 && !isBusy())
        startSort(std::exchange(m_pendingTitle, -1));
}
