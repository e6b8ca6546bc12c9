// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/backgroundtask.h"

#include "card/carderror.h"
#include "scripteddialogs.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Upper limit in milliseconds for a wait. qWaitFor returns as soon as its condition holds, so a
// passing test does not spend it.
constexpr int kWaitMs = 5000;

// A job that reports 3 of 10, then waits until the test lets it go or it is
// cancelled, and gives value.
struct HeldJob
{
    // Shared, because the job copies the pointers and runs on another thread. A HeldJob declared
    // after its task is destroyed before it, while the job may still be reading the flags.
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> sawCancel = std::make_shared<std::atomic<bool>>(false);

    auto job(int value) const
    {
        return [released = released, sawCancel = sawCancel, value](TaskControl &control) {
            control.progress(3, 10);
            // Yields instead of blocking, so a release and a cancel are both noticed on the next
            // pass.
            while (!*released) {
                if (control.isCancelled()) {
                    *sawCancel = true;
                    break;
                }
                std::this_thread::yield();
            }
            // Reached after a cancel too: a cancelled job still gives a value, and the tests check
            // that the task drops it.
            return value;
        };
    }
};

TEST(BackgroundTask, HandsTheResultOverAfterProgress)
{
    ScriptedDialogs dialogs;
    BackgroundTask task(dialogs);
    QSignalSpy progressed(&task, &BackgroundTask::progressed);
    QSignalSpy finished(&task, &BackgroundTask::finished);
    HeldJob held;
    int got = 0;
    task.start(held.job(7), [&](int value) {
        // The callback has to run on the application's thread, which is also why it may write got
        // without a lock.
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        got = value;
    });
    EXPECT_TRUE(task.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progressed.isEmpty(); }, kWaitMs));
    EXPECT_EQ(progressed.first(), QVariantList({3, 10}));
    // The job is still held here, so a value in got would mean the callback ran before the job
    // ended.
    EXPECT_EQ(got, 0);
    *held.released = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, kWaitMs));
    EXPECT_EQ(got, 7);
    EXPECT_FALSE(task.isRunning());
    EXPECT_EQ(progressed.size(), 1); // the same progress is told once
}

TEST(BackgroundTask, ACancelledJobHandsNothingOver)
{
    ScriptedDialogs dialogs;
    BackgroundTask task(dialogs);
    QSignalSpy finished(&task, &BackgroundTask::finished);
    HeldJob held;
    bool done = false;
    task.start(held.job(1), [&](int) { done = true; });
    task.cancel();
    EXPECT_FALSE(task.isRunning());
    // isRunning turns false at the cancel itself, while the job may need another moment to see it,
    // so the end of its loop is awaited apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.sawCancel->load(); }, kWaitMs));
    QTest::qWait(50); // its watcher's notice, if any, arrives
    EXPECT_FALSE(done);
    EXPECT_TRUE(finished.isEmpty());
}

TEST(BackgroundTask, OnlyTheNewestJobsResultArrives)
{
    ScriptedDialogs dialogs;
    BackgroundTask task(dialogs);
    QSignalSpy finished(&task, &BackgroundTask::finished);
    HeldJob first;
    QVector<int> got;
    task.start(first.job(1), [&](int value) { got << value; });
    task.start([](TaskControl &) { return 2; }, [&](int value) { got << value; });
    // Starting the second job cancels the first, whose thread may not have noticed yet. Either
    // sign is accepted here, and the flag itself is required at the end.
    EXPECT_TRUE(*first.sawCancel || task.isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, kWaitMs));
    QTest::qWait(50);
    EXPECT_EQ(got, QVector<int>({2}));
    EXPECT_TRUE(*first.sawCancel);
}

TEST(BackgroundTask, AnErrorOfTheJobIsShownOnce)
{
    ScriptedDialogs dialogs;
    BackgroundTask task(dialogs);
    QSignalSpy finished(&task, &BackgroundTask::finished);
    bool done = false;
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // and the callback takes an int.
    task.start([](TaskControl &) -> int { throw CardError(QStringLiteral("Не найдена папка карты")); },
               [&](int) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, kWaitMs));
    EXPECT_FALSE(done);
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The dialog's text ends with a full stop that the error's own text lacks.
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Не найдена папка карты."));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
}

TEST(BackgroundTask, DestroyingItStopsTheJobAndWaitsForIt)
{
    HeldJob held;
    bool done = false;
    {
        ScriptedDialogs dialogs;
        BackgroundTask task(dialogs);
        task.start(held.job(1), [&](int) { done = true; });
    }
    // Nothing released the job, so a cancel was its one way out of the loop. The flag is read with
    // no wait, which holds only if the destructor waited for the job.
    EXPECT_TRUE(*held.sawCancel);
    QTest::qWait(50);
    EXPECT_FALSE(done);
}

// The journal operations poll and report through the same control.
TEST(BackgroundTask, JournalOperationsSeeTheControl)
{
    ScriptedDialogs dialogs;
    BackgroundTask task(dialogs);
    std::atomic<bool> cancelledSeen{false};
    task.start(
        [&](TaskControl &control) {
            const AssemblyControl journal = control.assemblyControl();
            journal.progress(1, 2);
            while (!journal.isCancelled())
                std::this_thread::yield();
            cancelledSeen = true;
            return 0;
        },
        [](int) {});
    // Attached after start, so the test relies on progressed being emitted from this thread's
    // event loop, which first runs in the wait below.
    QSignalSpy progressed(&task, &BackgroundTask::progressed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progressed.isEmpty(); }, kWaitMs));
    EXPECT_EQ(progressed.first(), QVariantList({1, 2}));
    task.cancel();
    // cancelledSeen is declared after the task and so destroyed before it. This wait also keeps it
    // alive until the job has written to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cancelledSeen.load(); }, kWaitMs));
}

// Data let go of off the interface thread is freed on another thread when
// nobody else holds it, and stays as it is for whoever still does.
TEST(BackgroundTask, ReleasedDataIsFreedOffThisThreadByItsLastHolder)
{
    std::atomic<bool> freed{false};
    std::thread::id freedOn;
    const auto data = [&] {
        return std::shared_ptr<int>(new int(7), [&](int *value) {
            // The thread is recorded before freed is set, so whoever sees freed as true can read
            // freedOn without a race.
            freedOn = std::this_thread::get_id();
            delete value;
            freed = true;
        });
    };
    std::shared_ptr<int> kept = data();
    // Passes a copy, so kept still holds the data when the other thread drops its reference.
    releaseOffThread(std::shared_ptr<int>(kept), QVector<int>{1, 2});
    // Lets the pool finish first; otherwise freed could be false merely because the release had
    // not run yet.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(freed);
    EXPECT_EQ(*kept, 7);

    releaseOffThread(std::move(kept));
    ASSERT_TRUE(QTest::qWaitFor([&] { return freed.load(); }, kWaitMs));
    EXPECT_NE(freedOn, std::this_thread::get_id());
}

} // namespace
