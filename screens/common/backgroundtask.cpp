// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/backgroundtask.h"

#include "screens/common/errorreport.h"

namespace {
// Runs one job at a time on a single-thread pool and keeps its control, generation and timer on
// the owner's thread. begin() replaces the old job's control with a fresh one; the job writes
// progress there, the timer reads it back, and end() decides whether a result still counts.
constexpr int kProgressMs = 50; // the bar moves smoothly and the event queue stays short
constexpr int kTotalBits = 32;
} // namespace

void TaskControl::progress(int done, int total)
{
    // Both numbers share one atomic, so a reader never pairs one report's done with another's
    // total: 3 of 10 is stored as 3 * 2^32 + 10. The quint32 cast keeps a negative total's sign
    // bits out of done.
    m_progress.store((qint64(done) << kTotalBits) | quint32(total), std::memory_order_relaxed);
}

AssemblyControl TaskControl::assemblyControl()
{
    return AssemblyControl{[this](int done, int total) { progress(done, total); }, [this] { return isCancelled(); }};
}

BackgroundTask::BackgroundTask(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
{
    m_pool.setMaxThreadCount(1);
    m_progressTimer.setInterval(kProgressMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &BackgroundTask::showProgress);
}

BackgroundTask::~BackgroundTask()
{
    // Without the cancel first, the wait would last the job's full length.
    cancel();
    m_pool.waitForDone();
}

std::shared_ptr<TaskControl> BackgroundTask::begin()
{
    cancel();
    ++m_generation;
    m_control = std::make_shared<TaskControl>();
    m_shownProgress = TaskControl::kNoProgress;
    m_running = true;
    m_progressTimer.start();
    return m_control;
}

bool BackgroundTask::end(quint64 generation)
{
    // cancel() leaves the generation unchanged, so m_running is what rejects a cancelled job with
    // no successor.
    if (generation != m_generation || !m_running)
        return false;
    m_running = false;
    m_progressTimer.stop();
    m_control.reset();
    return true;
}

void BackgroundTask::cancel()
{
    if (m_control)
        m_control->cancel();
    m_control.reset();
    m_running = false;
    m_progressTimer.stop();
}

void BackgroundTask::report(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (...) {
        reportCurrentException(m_dialogs);
    }
}

void BackgroundTask::showProgress()
{
    if (!m_control)
        return;
    const qint64 progress = m_control->lastProgress();
    if (progress == m_shownProgress || progress == TaskControl::kNoProgress)
        return;
    m_shownProgress = progress;
    emit progressed(int(progress >> kTotalBits), int(quint32(progress)));
}
