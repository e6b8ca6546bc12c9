// SPDX-License-Identifier: GPL-3.0-or-later
// journal_bench [days] [lines per day]: generates a synthetic card (default
// 3 years of 2,000 lines a day) and measures on it, in one run, a baseline
// (read every day file, decode it, split it into lines), the reading of every
// recording's header, the event and call journal assemblies (the event one
// also over the years 2000 to 2099, far wider than the logs), the statistics
// aggregation over both journals, the sort of the event journal by each
// column, its filtering by a text typed key by key, its CSV export and the
// journal's memory, and the card check beside the two assemblies.
// Each time is the processor time (user and system) of the best of a few
// runs, so that other work on a shared machine does not blur the figures.
// Text columns sort by the users' Russian collation whatever this machine's
// locale is.

#include "card/card.h"
#include "card/cardlines.h"
#include "card/savefile.h"
#include "cardcheck/cardcheck.h"
#include "cardgen.h"
#include "journals/calljournal.h"
#include "journals/eventjournal.h"
#include "journals/journalcsv.h"
#include "journals/journalfilter.h"
#include "journals/journalsort.h"
#include "journals/journalstats.h"
#include "journals/lognames.h"
#include "processusage.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 5;
constexpr double kMiB = 1024.0 * 1024.0;

double bestSeconds(const std::function<void()> &work, int runs = kRuns)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = processorSeconds();
        work();
        best = std::min(best, processorSeconds() - start);
    }
    return best;
}

void readEveryLog(const Card &card, const QDate &first, const QDate &last, qint64 &lines)
{
    lines = 0;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const CardPath path = card.file(logFileName(d));
        if (path.isFile())
            lines += readLines(path).size();
    }
}

int readEveryHeader(const QString &folder)
{
    int read = 0;
    QDirIterator it(folder, {QStringLiteral("*.wav")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.read(44).size() == 44)
            ++read;
    }
    return read;
}

constexpr int kLabelWidth = 34;
const QDate kWideFirst(2000, 1, 1);
const QDate kWideLast(2099, 12, 31);

// what padded to the label column by characters, not by UTF-8 bytes.
QByteArray label(const QString &what)
{
    return what.leftJustified(kLabelWidth).toUtf8();
}

void print(const QString &what, double seconds, double baseline)
{
    std::printf("%s %8.3f s  %6.2f x baseline\n", label(what).constData(), seconds, seconds / baseline);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The users' collation, whatever this machine's locale: the text sorts
    // are measured as they run for them.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QStringList args = app.arguments();
    const int days = args.size() > 1 ? args[1].toInt() : 3 * 365;
    const int linesPerDay = args.size() > 2 ? args[2].toInt() : 2000;
    if (days <= 0 || linesPerDay <= 0) {
        std::fprintf(stderr, "usage: journal_bench [days] [lines per day]\n");
        return 2;
    }

    QTemporaryDir folder;
    QElapsedTimer timer;
    timer.start();
    const GeneratedCard card = generateCard(folder.path(), QDate(2015, 1, 1), days, linesPerDay);
    std::printf("card: %d days, %lld lines, %.1f MiB of logs, %d recordings (generated in %.1f s)\n", days,
                card.lines, card.logBytes / kMiB, card.recordings, timer.nsecsElapsed() / 1e9);
    const Card opened(folder.path());
    const DateInterval span = presetInterval(opened); // the generated card has logs
    const QDate first = span.first;
    const QDate last = span.last;

    // The baseline and the event assembly take turns, so that a busy spell
    // of the machine weighs on both alike.
    qint64 lines = 0;
    double baseline = 1e300;
    double eventTime = 1e300;
    const qint64 residentBefore = peakResidentBytes();
    for (int i = 0; i < kRuns; ++i) {
        baseline = std::min(baseline, bestSeconds([&] { readEveryLog(opened, first, last, lines); }, 1));
        eventTime = std::min(eventTime, bestSeconds([&] {
            EventJournal journal;
            buildEventJournal(opened, first, last, journal);
        }, 1));
    }
    const qint64 residentGrowth = peakResidentBytes() - residentBefore;
    std::printf("%-34s %8.3f s  (%lld lines)\n", "baseline: read, decode, split", baseline, lines);
    int headers = 0;
    const double headerReads = bestSeconds([&] { headers = readEveryHeader(folder.path()); });
    std::printf("%-34s %8.3f s  (%d headers)\n", "recording headers read", headerReads, headers);

    EventJournal events;
    buildEventJournal(opened, first, last, events);
    print(QStringLiteral("event assembly"), eventTime, baseline);
    std::printf("%-34s %8d rows\n", "event journal", events.rowCount());

    // An interval far wider than the logs costs what the logs cost.
    const double wideTime = bestSeconds([&] {
        EventJournal journal;
        buildEventJournal(opened, kWideFirst, kWideLast, journal);
    });
    std::printf("%s %8.3f s  %6.2f x event assembly over the logs' own span\n",
                label(QStringLiteral("event assembly, 2000 to 2099")).constData(), wideTime, wideTime / eventTime);

    CallJournal calls;
    const double callTime = bestSeconds([&] { buildCallJournal(opened, first, last, calls); });
    std::printf("%-34s %8.3f s  %6.2f x baseline, %.2f x (baseline + headers)\n", "call assembly", callTime,
                callTime / baseline, callTime / (baseline + headerReads));
    std::printf("%-34s %8d rows\n", "call journal", calls.rowCount());

    // The statistics page's figures: one pass over both journals.
    JournalStats stats;
    const double statsTime = bestSeconds([&] { stats = aggregateJournals(first, last, events, calls); });
    std::printf("%s %8.3f s  %6.2f x event assembly (%d buckets, %d signals)\n",
                label(QStringLiteral("statistics aggregation")).constData(), statsTime, statsTime / eventTime,
                int(stats.buckets.size()), stats.total.sensorSignals);

    qsizetype findings = 0;
    const double checkTime = bestSeconds([&] { findings = checkCard(opened).size(); });
    std::printf("%-34s %8.3f s  %6.2f x (event + call assembly), %lld findings; target <= 1: %s\n", "card check",
                checkTime, checkTime / (eventTime + callTime), qlonglong(findings),
                checkTime <= eventTime + callTime ? "met" : "MISSED");

    // Each keystroke filters the whole journal afresh by the text typed so
    // far. A date is the hard case, its characters filling every row. The
    // journal is as assembled: the pages sort views of it, never the journal.
    double slowestKey = 0;
    for (const QString &typed : {QStringLiteral("лифт№2"), QStringLiteral("05.03.16 1")}) {
        for (int length = 1; length <= typed.size(); ++length) {
            JournalFilter filter;
            filter.text = typed.left(length);
            int kept = 0;
            const double keyTime = bestSeconds([&] { kept = int(filterRows(events, filter).size()); });
            slowestKey = std::max(slowestKey, keyTime);
            std::printf("%s %8.3f s  %8d rows kept\n",
                        label(QStringLiteral("filter by \"%1\"").arg(filter.text)).constData(), keyTime, kept);
        }
    }
    std::printf("%s %8.1f ms\n", label(QStringLiteral("filter, slowest keystroke")).constData(), slowestKey * 1000);

    double slowestSort = 0;
    for (int column = 0; column < Journal::kColumns; ++column) {
        // Each click sorts the whole journal afresh.
        const double sortTime = bestSeconds([&] { sortedRows(events, {column, false}); });
        slowestSort = std::max(slowestSort, sortTime);
        const QByteArray what = label(QStringLiteral("sort events by \"%1\"").arg(kEventTitles[column]));
        std::printf("%s %8.3f s  %6.2f x baseline, %.2f x event assembly\n", what.constData(), sortTime,
                    sortTime / baseline, sortTime / eventTime);
    }
    const double descending = bestSeconds([&] { sortedRows(events, {EventColumn::Note, true}); }, 1);
    print(QStringLiteral("sort events descending (\"Прим.\")"), descending, baseline);

    const QString csv = folder.filePath(QStringLiteral("events.csv"));
    const double csvTime = bestSeconds([&] { replaceFile(CardPath(csv), journalCsvBytes(events, kEventTitles)); });
    print(QStringLiteral("CSV export of the event journal"), csvTime, baseline);
    // The export's own work, without the write and the sync to the disk.
    const double csvBytesTime = bestSeconds([&] { journalCsvBytes(events, kEventTitles); });
    print(QStringLiteral("  of which the CSV's bytes made"), csvBytesTime, baseline);

    std::printf("%-34s %8.1f MiB  %6.2f x the logs\n", "event journal, own bytes", events.storageBytes() / kMiB,
                double(events.storageBytes()) / card.logBytes);
    std::printf("%-34s %8.1f MiB  %6.2f x the logs\n", "peak resident growth, event assembly",
                residentGrowth / kMiB, double(residentGrowth) / card.logBytes);
    std::printf("%-34s %8.1f MiB  %6.2f x the logs\n", "call journal, own bytes", calls.storageBytes() / kMiB,
                double(calls.storageBytes()) / card.logBytes);
    std::printf("targets: event <= 3 x baseline: %s; wide interval <= 1.5 x own span: %s; "
                "call <= 3 x baseline + headers: %s; sorts <= event assembly: %s; memory <= 3 x logs: %s; "
                "statistics <= 0.2 x event assembly: %s; filter <= 100 ms a keystroke: %s; "
                "CSV export <= 2 x baseline: %s\n",
                eventTime <= 3 * baseline ? "met" : "MISSED", wideTime <= 1.5 * eventTime ? "met" : "MISSED",
                callTime <= 3 * baseline + headerReads ? "met" : "MISSED",
                slowestSort <= eventTime ? "met" : "MISSED",
                residentGrowth <= 3 * card.logBytes ? "met" : "MISSED", statsTime <= 0.2 * eventTime ? "met" : "MISSED",
                slowestKey <= 0.1 ? "met" : "MISSED", csvTime <= 2 * baseline ? "met" : "MISSED");
    return 0;
}
