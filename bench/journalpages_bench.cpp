// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the journal pages and the statistics page on a card as the user does
// and measures how the window keeps up: for "Обновить" over the whole span of
// the logs (twice for the journals), a click on each title (both ways),
// "Экспорт" and a search typed key by key, the longest stall of the event
// loop (the longest gap between two ticks of a 1 ms timer, so 1 ms is a loop
// that never waited; a coarser tick would add to a stall whatever part of
// its period had passed when the stall began) and the time until the result
// is shown; and the time to paint a frame of the grid while scrolling.
//
// Each step is measured on an idle machine and on a busy one, where one
// thread per core spins at normal priority throughout, as other programs
// would; the last lines set the two side by side.
// Usage: journalpages_bench <card folder> [--idle | --busy]  (both by default)
#include "card/card.h"
#include "screens/common/dialogs.h"
#include "screens/common/journalcontrols.h"
#include "screens/common/largeblocks.h"
#include "screens/journal/calljournalpage.h"
#include "screens/journal/eventjournalpage.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journalview.h"
#include "screens/statistics/statisticspage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kTickMs = 1;
constexpr int kStartDelayMs = 50;  // the probe runs a while before the action
constexpr int kSettleMs = 50;      // and after the result, which includes its first paint
constexpr int kScrollFrames = 200;
constexpr double kIdleTargetMs = 20;
constexpr double kBusyTargetMs = 50;
const QSize kPageSize(1000, 700);

// Answers the save dialog with a file of its own and notes the messages.
class BenchDialogs : public Dialogs
{
public:
    explicit BenchDialogs(QString target) : m_target(std::move(target)) {}

    bool message(const QString &, Icon, Buttons) override
    {
        ++messages;
        return true;
    }
    bool askText(const QString &, const QString &, QString &, int) override { return false; }
    Answer askYesNoCancel(const QString &) override { return Answer::Cancel; }
    QString openFileName(const QString &) override { return QString(); }
    QString saveFileName(const QString &, const QString &, const QString &) override { return m_target; }
    QString folderName(const QString &) override { return QString(); }

    const QString &target() const { return m_target; }
    int messages = 0;

private:
    QString m_target;
};

// One thread per core spinning at normal priority while it lives.
class BusyLoad
{
public:
    BusyLoad()
    {
        for (int core = 0; core < QThread::idealThreadCount(); ++core)
            m_threads.emplace_back([this] { spin(); });
    }
    ~BusyLoad()
    {
        m_stop.store(true, std::memory_order_relaxed);
        for (std::thread &thread : m_threads)
            thread.join();
    }

private:
    void spin() const
    {
        volatile quint64 sum = 0;
        while (!m_stop.load(std::memory_order_relaxed))
            sum = sum * 6364136223846793005ULL + 1442695040888963407ULL;
    }

    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

struct Stall
{
    double longestMs = 0; // the longest gap between two ticks
    double doneMs = 0;    // from the action to its result
};

struct Step
{
    QString what;
    Stall stall;
};

// Runs action inside the event loop with the timer ticking, until done()
// holds; gives the longest gap between ticks and the time until done.
Stall measure(const std::function<void()> &action, const std::function<bool()> &done)
{
    QEventLoop loop;
    Stall stall;
    QElapsedTimer sinceTick;
    QElapsedTimer sinceAction;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(kTickMs);
    bool started = false;
    bool finished = false;
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        stall.longestMs = std::max(stall.longestMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        if (started && !finished && done()) {
            finished = true;
            stall.doneMs = sinceAction.nsecsElapsed() / 1e6;
            QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
        }
    });
    QTimer::singleShot(kStartDelayMs, &loop, [&] {
        sinceAction.start();
        started = true;
        action();
    });
    sinceTick.start();
    ticks.start();
    loop.exec();
    return stall;
}

void clickTitle(JournalGrid *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// Each frame jumps to a spread-out place and paints the visible rows.
double millisecondsPerScrollFrame(JournalGrid *grid)
{
    QScrollBar *bar = grid->verticalScrollBar();
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < kScrollFrames; ++frame) {
        bar->setValue(int(qint64(bar->maximum()) * ((frame * 7919) % kScrollFrames) / kScrollFrames));
        grid->viewport()->grab();
    }
    return timer.nsecsElapsed() / 1e6 / kScrollFrames;
}

// The steps of one pass, printed as they are measured.
class Pass
{
public:
    explicit Pass(BenchDialogs *dialogs) : m_dialogs(dialogs) {}

    void journalPage(const char *name, QWidget *page);
    void statisticsPage(QWidget *page);

    const std::vector<Step> &steps() const { return m_steps; }
    double longestMs() const;

private:
    void note(const QString &what, const Stall &stall);

    BenchDialogs *m_dialogs;
    QString m_page;
    std::vector<Step> m_steps;
};

void Pass::note(const QString &what, const Stall &stall)
{
    const QString step = m_page + QStringLiteral(": ") + what;
    std::printf("  %s stall %7.1f ms   shown after %8.1f ms\n", qPrintable(what.leftJustified(30)), stall.longestMs,
                stall.doneMs);
    std::fflush(stdout);
    m_steps.push_back({step, stall});
}

double Pass::longestMs() const
{
    double longest = 0;
    for (const Step &step : m_steps)
        longest = std::max(longest, step.stall.longestMs);
    return longest;
}

void Pass::journalPage(const char *name, QWidget *page)
{
    m_page = QString::fromUtf8(name);
    auto *grid = page->findChild<JournalGrid *>(QStringLiteral("journalGrid"));
    auto *view = page->findChild<JournalView *>();
    auto *refresh = page->findChild<QPushButton *>(QStringLiteral("refreshButton"));
    const auto idle = [view, grid] { return !view->isBusy() && !view->isFiltering() && !grid->isAddingRows(); };

    const Stall refreshed = measure([&] { QTest::mouseClick(refresh, Qt::LeftButton); }, idle);
    std::printf("%s: %d rows\n", name, grid->model()->rowCount());
    note(QStringLiteral("Обновить"), refreshed);
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column) || grid->columnWidth(column) == 0)
            continue;
        for (int click = 1; click <= 2; ++click) {
            const Stall sorted = measure([&] { clickTitle(grid, column); }, idle);
            note(QStringLiteral("title click, ") + grid->model()->headerData(column, Qt::Horizontal).toString(), sorted);
        }
    }
    const int before = m_dialogs->messages;
    const Stall exported =
        measure([&] { view->exportCsv(m_dialogs->target()); }, [&] { return m_dialogs->messages > before; });
    note(QStringLiteral("Экспорт"), exported);
    // Each key, then Enter so as not to wait for the pause in typing.
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    const QString typed = QStringLiteral("лифт№2");
    for (const QChar c : typed) {
        const Stall filtered = measure(
            [&] {
                search->insert(QString(c));
                QTest::keyClick(search, Qt::Key_Return);
            },
            idle);
        note(QStringLiteral("search \"%1\", %2 rows").arg(search->text()).arg(grid->model()->rowCount()), filtered);
    }
    const Stall cleared = measure(
        [&] {
            search->clear();
            QTest::keyClick(search, Qt::Key_Return);
        },
        idle);
    note(QStringLiteral("search cleared"), cleared);
    // The journal shown goes as the new one comes.
    const Stall again = measure([&] { QTest::mouseClick(refresh, Qt::LeftButton); }, idle);
    note(QStringLiteral("Обновить again"), again);
    std::printf("  %s %7.1f ms\n", qPrintable(QStringLiteral("scroll, a frame").leftJustified(30)),
                millisecondsPerScrollFrame(grid));
}

void Pass::statisticsPage(QWidget *page)
{
    m_page = QStringLiteral("statistics");
    std::printf("statistics\n");
    auto *refresh = page->findChild<QPushButton *>(QStringLiteral("refreshButton"));
    const auto shown = [refresh] { return refresh->text() == refreshButtonText(); };
    for (const QString &what : {QStringLiteral("Обновить"), QStringLiteral("Обновить again")})
        note(what, measure([&] { QTest::mouseClick(refresh, Qt::LeftButton); }, shown));
}

// Shows page and lets its first paint pass: opening the window is no step.
void showPage(QWidget *page)
{
    page->resize(kPageSize);
    page->show();
    QTest::qWait(kSettleMs);
}

Pass runPass(const Card &card, const char *mode, BenchDialogs *dialogs)
{
    std::printf("== %s ==\n", mode);
    Pass pass(dialogs);
    {
        EventJournalPage events(card, *dialogs);
        events.cardOpened();
        showPage(&events);
        pass.journalPage("event journal", &events);
    }
    {
        CallJournalPage calls(card, *dialogs);
        calls.cardOpened();
        showPage(&calls);
        pass.journalPage("call journal", &calls);
    }
    {
        StatisticsPage statistics(card, *dialogs);
        statistics.cardOpened();
        showPage(&statistics);
        pass.statisticsPage(&statistics);
    }
    return pass;
}

void printLongest(const char *mode, const Pass &pass, double target)
{
    std::printf("longest stall, %s: %.1f ms (target <= %.0f ms: %s)\n", mode, pass.longestMs(), target,
                pass.longestMs() <= target ? "met" : "MISSED");
}

// The two passes step by step, side by side.
void printBoth(const Pass &idle, const Pass &busy)
{
    std::printf("\n%s %10s %10s\n", qPrintable(QStringLiteral("step").leftJustified(50)), "idle", "busy");
    for (size_t i = 0; i < idle.steps().size() && i < busy.steps().size(); ++i) {
        std::printf("%s %7.1f ms %7.1f ms\n", qPrintable(idle.steps()[i].what.leftJustified(50)),
                    idle.steps()[i].stall.longestMs, busy.steps()[i].stall.longestMs);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    keepLargeBlocksMapped(); // as the program does
    QApplication app(argc, argv);
    const bool onlyIdle = argc == 3 && std::strcmp(argv[2], "--idle") == 0;
    const bool onlyBusy = argc == 3 && std::strcmp(argv[2], "--busy") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !onlyIdle && !onlyBusy)) {
        std::fprintf(stderr, "usage: journalpages_bench <card folder> [--idle | --busy]\n");
        return 2;
    }
    const Card card(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir exports;
    BenchDialogs dialogs(exports.filePath(QStringLiteral("journal.csv")));

    std::unique_ptr<Pass> idle;
    std::unique_ptr<Pass> busy;
    if (!onlyBusy)
        idle = std::make_unique<Pass>(runPass(card, "idle", &dialogs));
    if (!onlyIdle) {
        const BusyLoad load;
        busy = std::make_unique<Pass>(runPass(card, "busy: one spinning thread per core", &dialogs));
    }
    if (idle && busy)
        printBoth(*idle, *busy);
    if (idle)
        printLongest("idle", *idle, kIdleTargetMs);
    if (busy)
        printLongest("busy", *busy, kBusyTargetMs);
    return 0;
}
