// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/durationfill.h"

#include "card/card.h"
#include "journals/calldurations.h"
#include "journals/calljournal.h"
#include "journals/durationcache.h"
#include "screens/common/workprogress.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journaltablemodel.h"
#include "screens/journal/journalview.h"

#include <QMutex>
#include <QScrollBar>

#include <vector>

namespace {
// How often the grid takes the durations read meanwhile: often enough to
// look continuous, and each time a small piece of work.
constexpr int kBatchMs = 50;
const char *const kDurationsRead = QT_TRANSLATE_NOOP("DurationFill", "Длительности записей: %v из %m");

struct Completed
{
    std::shared_ptr<const Journal> base;
    std::shared_ptr<const CallJournal> complete;
};

// The indices of the rows on screen (index i for journal row i): read first.
QVector<int> rowsOnScreen(const JournalGrid &grid)
{
    const JournalTableModel &model = *grid.journalModel();
    const int top = std::max(grid.rowAt(0), 0);
    const int bottom = grid.rowAt(grid.viewport()->height() - 1);
    const int end = bottom < 0 ? model.rowCount() : bottom + 1;
    QVector<int> onScreen;
    for (int row = top; row < end; ++row) {
        if (const int journalRow = model.journalRow(row); journalRow != JournalTableModel::kEmptyRow)
            onScreen.append(journalRow);
    }
    return onScreen;
}

// The rows on screen, then the rows shown in their order (null: in the
// journal's order, which the reading takes for the rest by itself): made off
// the interface thread, for it grows with the journal.
QVector<int> readingOrder(QVector<int> onScreen, const JournalRows &shown)
{
    if (!shown)
        return onScreen;
    onScreen.reserve(onScreen.size() + shown->size());
    onScreen.append(*shown);
    return onScreen;
}
} // namespace

// The durations a job has read and the grid has not taken yet, after the
// room for all of them, which the job makes before it reads any.
struct DurationBatches
{
    struct Taken
    {
        QStringList room;
        std::vector<FoundLength> found;
    };

    QMutex mutex;
    Taken pending;

    void makeRoom(int rows)
    {
        QStringList room(rows);
        const QMutexLocker lock(&mutex);
        pending.room = std::move(room);
    }
    void add(std::vector<FoundLength> &&batch)
    {
        const QMutexLocker lock(&mutex);
        std::vector<FoundLength> &found = pending.found;
        found.insert(found.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    }
    Taken take()
    {
        const QMutexLocker lock(&mutex);
        return std::exchange(pending, {});
    }
};

DurationFill::DurationFill(const Card &card, JournalView *view, WorkProgress *progress, Dialogs &dialogs,
                           QObject *parent)
    : QObject(parent), m_card(card), m_view(view), m_progress(progress), m_task(dialogs)
{
    m_batchTimer.setInterval(kBatchMs);
    connect(&m_batchTimer, &QTimer::timeout, this, &DurationFill::takeBatches);
    connect(&m_task, &BackgroundTask::progressed, this,
            [this](int done, int total) { m_progress->showProgress(tr(kDurationsRead), done, total); });
}

DurationFill::~DurationFill() = default;

void DurationFill::start()
{
    JournalGrid *grid = m_view->grid();
    const std::shared_ptr<const Journal> shown = grid->sharedJournal();
    std::shared_ptr<const CallJournal> base = std::dynamic_pointer_cast<const CallJournal>(shown);
    m_pending = nullptr;
    if (!base || base->rowCount() == 0) {
        m_task.cancel();
        m_batchTimer.stop();
        m_progress->workEnded();
        return;
    }
    grid->journalModel()->startLateColumn(CallColumn::Length);
    auto batches = std::make_shared<DurationBatches>();
    m_batches = batches;
    m_task.start(
        [shown, base, batches, onScreen = rowsOnScreen(*grid), rows = grid->shownRows(),
         card = m_card](TaskControl &control) {
            batches->makeRoom(base->rowCount());
            DurationCache cache(card.key());
            const QStringList recordings = callRecordings(*base);
            const QVector<int> order = readingOrder(onScreen, rows);
            DurationControl reading;
            reading.progress = [&control](int done, int total) { control.progress(done, total); };
            reading.isCancelled = [&control] { return control.isCancelled(); };
            reading.found = [batches](std::vector<FoundLength> &&batch) { batches->add(std::move(batch)); };
            const std::optional<std::vector<RecordingLength>> lengths =
                readRecordingLengths(card, recordings, order, &cache, reading);
            Completed completed{shown, nullptr};
            if (lengths)
                completed.complete = withRecordingLengths(*base, *lengths);
            return completed;
        },
        [this](Completed completed) { takeJournal(completed.base, completed.complete); });
    m_batchTimer.start();
    m_progress->workStarted();
}

void DurationFill::takeBatches()
{
    if (!m_batches)
        return;
    DurationBatches::Taken taken = m_batches->take();
    JournalTableModel *model = m_view->grid()->journalModel();
    if (!taken.room.isEmpty())
        model->takeLateCells(std::move(taken.room));
    model->fillLateCells(taken.found);
}

void DurationFill::takeJournal(std::shared_ptr<const Journal> base, std::shared_ptr<const CallJournal> complete)
{
    m_batchTimer.stop();
    m_batches.reset();
    m_progress->workEnded();
    if (!complete || m_view->grid()->sharedJournal() != base)
        return; // another journal is shown meanwhile
    m_view->completeJournal(std::move(complete));
    if (m_pending)
        std::exchange(m_pending, nullptr)();
}

void DurationFill::whenComplete(std::function<void()> action)
{
    if (isFilling())
        m_pending = std::move(action);
    else
        action();
}
