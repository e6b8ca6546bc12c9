// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the journal pages on a card as the user does and measures how the
// window keeps up: for "Обновить" over the whole span of the logs, title
// clicks, "Экспорт" and a search typed key by key, the longest stall of the
// event loop (the longest gap between two ticks of a 5 ms timer, so 5 ms is
// a loop that never waited) and the time until the result is shown; and the
// time to paint a frame of the grid while scrolling.
// Usage: journalpages_bench <card folder>
#include "carddir.h"
#include "dialogs.h"
#include "eventjournalpage.h"
#include "journalgrid.h"
#include "journalview.h"
#include "calljournalpage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int kTickMs = 5;
constexpr int kStartDelayMs = 50;  // the probe runs a while before the action
constexpr int kSettleMs = 50;      // and after the result, which includes its first paint
constexpr int kScrollFrames = 200;

// Answers the save dialog with a file of its own and notes the messages.
class BenchDialogs : public Dialogs
{
public:
    explicit BenchDialogs(QString target) : m_target(std::move(target)) { setInstance(this); }
    ~BenchDialogs() override { setInstance(nullptr); }

    bool message(const QString &, Icon, Buttons) override
    {
        ++messages;
        return true;
    }
    bool askText(const QString &, const QString &, QString &) override { return false; }
    Answer askYesNoCancel(const QString &) override { return Answer::Cancel; }
    QString openFileName(const QString &) override { return QString(); }
    QString saveFileName(const QString &, const QString &) override { return m_target; }
    QString folderName(const QString &) override { return QString(); }

    int messages = 0;

private:
    QString m_target;
};

struct Stall
{
    double longestMs = 0; // the longest gap between two ticks
    double doneMs = 0;    // from the action to its result
};

// Runs action inside the event loop with a 5 ms timer ticking, until done()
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

void printStall(const QString &what, const Stall &stall)
{
    std::printf("  %s stall %7.1f ms   shown after %8.1f ms\n", qPrintable(what.leftJustified(30)),
                stall.longestMs, stall.doneMs);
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

double g_longest = 0;

void note(const QString &what, const Stall &stall)
{
    printStall(what, stall);
    g_longest = std::max(g_longest, stall.longestMs);
}

void measurePage(const char *name, QWidget *page, const QVector<int> &titleColumns, BenchDialogs *dialogs)
{
    auto *grid = page->findChild<JournalGrid *>(QStringLiteral("journalGrid"));
    auto *view = page->findChild<JournalView *>();
    auto *refresh = page->findChild<QPushButton *>(QStringLiteral("refreshButton"));
    const auto idle = [view] { return !view->isBusy() && !view->isFiltering(); };

    const Stall refreshed = measure([&] { QTest::mouseClick(refresh, Qt::LeftButton); }, idle);
    std::printf("%s: %d rows\n", name, grid->model()->rowCount());
    note(QStringLiteral("Обновить"), refreshed);
    for (int column : titleColumns) {
        for (int click = 1; click <= 2; ++click) {
            const Stall sorted = measure([&] { clickTitle(grid, column); }, idle);
            note(QStringLiteral("title click, ") + grid->model()->headerData(column, Qt::Horizontal).toString(), sorted);
        }
    }
    if (dialogs) {
        const int before = dialogs->messages;
        const Stall exported = measure([&] { QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("exportButton")),
                                                               Qt::LeftButton); },
                                       [&] { return dialogs->messages > before; });
        note(QStringLiteral("Экспорт"), exported);
    }
    // Each key, then Enter so as not to wait for the pause in typing.
    auto *search = page->findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    const QString typed = QStringLiteral("лифт№2");
    for (const QChar c : typed) {
        const Stall filtered = measure([&] {
            search->insert(QString(c));
            QTest::keyClick(search, Qt::Key_Return);
        }, idle);
        note(QStringLiteral("search \"%1\", %2 rows").arg(search->text()).arg(grid->model()->rowCount()), filtered);
    }
    const Stall cleared = measure([&] { search->clear(); QTest::keyClick(search, Qt::Key_Return); }, idle);
    note(QStringLiteral("search cleared"), cleared);
    // The journal shown goes as the new one comes.
    const Stall again = measure([&] { QTest::mouseClick(refresh, Qt::LeftButton); }, idle);
    note(QStringLiteral("Обновить again"), again);
    std::printf("  %s %7.1f ms\n", qPrintable(QStringLiteral("scroll, a frame").leftJustified(30)),
                millisecondsPerScrollFrame(grid));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: journalpages_bench <card folder>\n");
        return 2;
    }
    setCardDir(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir exports;
    BenchDialogs dialogs(exports.filePath(QStringLiteral("events.csv")));

    EventJournalPage events;
    events.resize(1000, 700);
    events.show();
    events.cardOpened();
    measurePage("event journal", &events, {0, 2, 4, 5}, &dialogs);

    CallJournalPage calls;
    calls.resize(1000, 700);
    calls.show();
    calls.cardOpened();
    measurePage("call journal", &calls, {0, 2, 5}, nullptr);
    std::printf("longest stall %.1f ms (target <= 50 ms: %s)\n", g_longest, g_longest <= 50 ? "met" : "MISSED");
    return 0;
}
