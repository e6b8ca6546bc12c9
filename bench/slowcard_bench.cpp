// SPDX-License-Identifier: GPL-3.0-or-later
// slowcard_bench [days] [lines per day]: the journals on a card in a USB
// card reader. Generates a synthetic card (default 3 years of 2,000 lines a
// day) and runs each measurement in a process of its own with the reader's
// model preloaded (libslowcard.so, see slowcard.cpp: first open of each file
// 1 ms, reads 20 MB/s), so that each starts on a card inserted cold. Prints
// wall-clock times and each as a ratio to the time of reading the logs
// through the same model, the floor of any journal: the call journal until
// its rows are shown, and until every duration is shown with the cache warm;
// the statistics; a whole cold first insertion (rows and every duration);
// and the longest stall of the window's event loop while the durations of
// a quarter's calls fill in on a cold card.

#include "card/card.h"
#include "card/cardlines.h"
#include "cardgen.h"
#include "journals/calldurations.h"
#include "journals/calljournal.h"
#include "journals/daylogs.h"
#include "journals/durationcache.h"
#include "journals/journalstats.h"
#include "screens/common/qtdialogs.h"
#include "screens/journal/calljournalpage.h"
#include "screens/journal/durationfill.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journalview.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const QDate kFirstDay(2015, 1, 1);
constexpr int kStallDays = 90;
constexpr int kProbeMs = 5;

QVector<LogDayFile> allDays(const Card &card)
{
    return listLogDays(card, QDate(2000, 1, 1), QDate(2099, 12, 31));
}

// Seconds of the measured work, in this process.
double measure(const Card &card, const QString &mode, const QString &cacheFolder)
{
    const QVector<LogDayFile> days = allDays(card);
    const QDate first = days.constFirst().date;
    const QDate last = days.constLast().date;
    QElapsedTimer clock;
    clock.start();
    CallJournal calls;
    if (mode == "logs") {
        for (const LogDayFile &day : days)
            loadTextBytes(day.path);
    } else if (mode == "rows") {
        buildCallRows(card, first, last, calls);
    } else if (mode == "durations") { // cold or warm, as the cache folder holds
        DurationCache cache(card.key(), cacheFolder);
        buildCallJournalCached(card, first, last, calls, &cache);
    } else if (mode == "stats") {
        buildJournalStats(card, first, last);
    }
    return clock.nsecsElapsed() / 1e9;
}

// The longest gap between ticks of a 5 ms timer, less 5 ms, from the rows
// shown until every duration is shown, on the page in an offscreen window.
double measureStall(const Card &card)
{
    QtDialogs dialogs;
    CallJournalPage page(card, dialogs);
    page.cardOpened();
    page.resize(1000, 700);
    page.show();
    auto *from = page.findChild<QDateEdit *>(QStringLiteral("fromDate"));
    from->setDate(from->date().addDays(-kStallDays));
    const auto *durations = page.findChild<DurationFill *>();
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(kProbeMs);
    // Only while the durations fill in: the rows' own swap is the journal
    // pages' benchmark's.
    QObject::connect(page.findChild<JournalView *>(), &JournalView::journalTaken, [&] {
        sinceTick.start();
        probe.start();
    });
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
        if (!page.findChild<JournalView *>()->isBusy() && !durations->isFilling())
            QCoreApplication::quit();
    });
    QTimer::singleShot(0, [&] { page.findChild<QPushButton *>(QStringLiteral("refreshButton"))->click(); });
    QCoreApplication::exec();
    return (longest - kProbeMs) / 1e3;
}

// Runs a measurement in a child process over the card through the model.
double inChild(const QString &program, const QString &card, const QString &mode, const QString &cacheFolder)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", QStringLiteral(SLOWCARD_LIBRARY));
    environment.insert("SLOWCARD_DIR", card);
    environment.insert("XDG_CACHE_HOME", cacheFolder);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(program, {"--measure", mode, card, cacheFolder});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        fprintf(stderr, "measurement %s failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
        exit(2);
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments[1] == "--measure") {
        const Card card(arguments[3]);
        const double seconds = arguments[2] == "stall" ? measureStall(card) : measure(card, arguments[2], arguments[4]);
        printf("%.6f\n", seconds);
        return 0;
    }
    const int days = arguments.size() > 1 ? arguments[1].toInt() : 1095;
    const int linesPerDay = arguments.size() > 2 ? arguments[2].toInt() : 2000;
    const QTemporaryDir folder;
    const QTemporaryDir cache;
    const GeneratedCard card = generateCard(folder.path(), kFirstDay, days, linesPerDay);
    printf("card: %d days, %.1f MB of logs, %d recordings; reader model: 1 ms a first open, 20 MB/s\n", days,
           card.logBytes / 1e6, card.recordings);
    const QString program = arguments[0];
    const QString dir = folder.path() + "/";
    const auto run = [&](const char *mode) { return inChild(program, dir, mode, cache.path()); };
    const double logs = run("logs");
    printf("%-52s %8.2f s\n", "reading the logs (the floor)", logs);
    const auto report = [&](const char *what, double seconds, const char *budget) {
        printf("%-52s %8.2f s  %5.2f x   (%s)\n", what, seconds, seconds / logs, budget);
    };
    report("call journal, cold card, until the rows are shown", run("rows"), "<= 1.3 x");
    report("statistics, cold card", run("stats"), "<= 1.3 x");
    report("call journal, cold card and cache, every duration", run("durations"), "first insertion");
    report("call journal, card again (cache warm), every duration", run("durations"), "<= 1.3 x");
    QDir(cache.path()).removeRecursively();
    printf("%-52s %8.1f ms  (<= 50 ms)\n", "longest event-loop stall, durations of 90 days filling",
           run("stall") * 1e3);
    return 0;
}
