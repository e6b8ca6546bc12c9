// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/assemblyreport.h"
#include "screens/common/errorreport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <exception>
#include <memory>
#include <tuple>
#include <type_traits>

class Dialogs;

// What a job of a BackgroundTask sees of it: a flag to poll and a place to
// leave its progress. Both are safe to use from the job's thread.
class TaskControl
{
public:
    bool isCancelled() const { return m_cancelled.load(std::memory_order_acquire); }
    void progress(int done, int total);

    // The same two as the journal operations take them. Valid as long as
    // this control, which the job holds while it runs.
    AssemblyControl assemblyControl();

private:
    friend class BackgroundTask;
    static constexpr qint64 kNoProgress = -1;

    void cancel() { m_cancelled.store(true, std::memory_order_release); }
    qint64 lastProgress() const { return m_progress.load(std::memory_order_relaxed); }

    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_progress{kNoProgress}; // done in the high half, total in the low
};

// Runs long work off the interface thread, one job at a time, and hands its
// result back to this object's thread as one object. The interface thread
// only starts a job, shows its progress and takes its result: the job never
// touches a widget or a model, and works on inputs it was given by value or
// on data nobody changes while it runs (a shared_ptr to const).
//
//     task.start([first, last](TaskControl &control) { return Assemble(first, last, control); },
//                [this](Assembled result) { show(std::move(result)); });
//
// Destroying the task cancels its job and waits until it stops, which the
// job's polling of its control makes prompt. Errors are reported through
// the dialogs of the page the task works for, which outlive the task.
class BackgroundTask : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundTask(Dialogs &dialogs, QObject *parent = nullptr);
    ~BackgroundTask() override;

    // Runs job(control) on the task's own thread; when it returns, calls
    // onDone(result) here. A job still running is cancelled first: only the
    // newest job's result is ever handed over. A cancelled job hands over
    // nothing; an exception leaving the job is shown by reportError instead.
    template <typename Job, typename Done>
    void start(Job job, Done onDone);

    // The job stops at its next poll; its result, should it still come, is
    // dropped. Nothing is signalled.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // The job's last reported progress, a few times a second at most.
    void progressed(int done, int total);
    // A job ended and its result was handed over or its error shown; not
    // after cancel().
    void finished();

private:
    template <typename Result>
    struct Outcome
    {
        std::shared_ptr<Result> value;
        std::exception_ptr error;
    };

    std::shared_ptr<TaskControl> begin(); // cancels the running job; the new job's control
    bool end(quint64 generation);         // false for a job that was superseded or cancelled
    void report(const std::exception_ptr &error);
    void showProgress();

    Dialogs &m_dialogs;
    QThreadPool m_pool;
    QTimer m_progressTimer;
    std::shared_ptr<TaskControl> m_control;
    quint64 m_generation = 0; // of the newest job; an older job's result is dropped
    qint64 m_shownProgress = TaskControl::kNoProgress;
    bool m_running = false;
};

// Lets go of data (shared pointers, implicitly shared containers) on a pool
// thread: dropping the last reference to a journal of hundreds of thousands
// of rows frees tens of megabytes, which would hold up the interface. Whoever
// lets go last frees it, so data still shown elsewhere stays as it is.
template <typename... Data>
void releaseOffThread(Data &&...data)
{
    QThreadPool::globalInstance()->start(
        [held = std::make_tuple(std::forward<Data>(data)...)]() mutable { held = decltype(held)(); });
}

template <typename Job, typename Done>
void BackgroundTask::start(Job job, Done onDone)
{
    using Result = std::invoke_result_t<Job &, TaskControl &>;
    std::shared_ptr<TaskControl> control = begin();
    const quint64 generation = m_generation;
    auto *watcher = new QFutureWatcher<Outcome<Result>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, onDone = std::move(onDone)] {
        watcher->deleteLater();
        if (!end(generation))
            return;
        const Outcome<Result> outcome = watcher->result();
        if (outcome.error)
            report(outcome.error);
        else
            guarded(m_dialogs, [&] { onDone(std::move(*outcome.value)); });
        emit finished();
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [job = std::move(job), control]() mutable {
        Outcome<Result> outcome;
        try {
            outcome.value = std::make_shared<Result>(job(*control));
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    }));
}
