// SPDX-License-Identifier: GPL-3.0-or-later
// hugelog_bench [megabytes]: a card whose one day log is a damaged file of
// that many megabytes (default 100) with no line end, beside an ordinary day.
// Prints the time the event journal, the call journal and the card check
// take over it, and the process's peak memory: the damaged day is read no
// further than the journals' bound, so the peak stays far below its size.

#include "card/card.h"
#include "cardcheck/cardcheck.h"
#include "journals/calljournal.h"
#include "journals/daylogs.h"
#include "journals/eventjournal.h"
#include "processusage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

long peakMebibytes()
{
    return long(peakResidentBytes() / (1024 * 1024));
}

void writeDamagedLog(const QString &path, int megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    const QByteArray mebibyte(1024 * 1024, 'x');
    for (int i = 0; i < megabytes; ++i)
        file.write(mebibyte);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::atoi(argv[1]) : 100;
    QTemporaryDir card;
    for (const char *name : {"naimen.dat", "ggs.dat", "dvx.dat"})
        QFile(card.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    QFile ordinary(card.filePath(QStringLiteral("15-01-18.log")));
    ordinary.open(QIODevice::WriteOnly);
    ordinary.write("10:00:00 0 0 4 0\r\n");
    ordinary.close();
    writeDamagedLog(card.filePath(QStringLiteral("15-01-19.log")), megabytes);
    const Card opened(card.path());
    std::printf("damaged day log: %d MB, bound %lld MiB; peak before reading: %ld MiB\n", megabytes,
                kMaxLogBytes / (1024 * 1024), peakMebibytes());

    const QDate from(2015, 1, 1);
    const QDate to(2015, 1, 31);
    QElapsedTimer timer;
    EventJournal eventJournal;
    timer.start();
    const AssemblyReport events = buildEventJournal(opened, from, to, eventJournal);
    std::printf("event journal: %lld ms, %d rows, %lld day(s) skipped\n", timer.elapsed(), eventJournal.rowCount(),
                qlonglong(events.skippedDays.size()));
    CallJournal callJournal;
    timer.start();
    const AssemblyReport calls = buildCallJournal(opened, from, to, callJournal);
    std::printf("call journal: %lld ms, %lld day(s) skipped\n", timer.elapsed(), qlonglong(calls.skippedDays.size()));
    timer.start();
    const qsizetype findings = checkCard(opened).size();
    std::printf("card check: %lld ms, %lld finding(s)\n", timer.elapsed(), qlonglong(findings));
    std::printf("peak memory: %ld MiB\n", peakMebibytes());
    return 0;
}
