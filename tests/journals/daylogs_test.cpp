// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/daylogs.h"
#include "journals/eventjournal.h"

#include "cardfolder.h"
#include "journalfixture.h"
#include "journals/calljournal.h"
#include "tempcard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QDate kDay(2015, 1, 18);

QStringList namesOf(const QVector<LogDayFile> &files)
{
    QStringList names;
    for (const LogDayFile &f : files)
        names << QFileInfo(f.path.path()).fileName() + QLatin1Char('@') + f.date.toString(Qt::ISODate);
    return names;
}

} // namespace

// The logs are found by one listing of the folder: the day loop never walks
// the calendar, so an interval of a century costs what the logs cost.
TEST(listLogDays, TheTelephonesNamesInTheIntervalInDateOrder)
{
    TempCard card;
    for (const char *name : {"15-01-20.log", "15-01-18.LOG", "15-01-19.log", "15-1-19.log", "15-01-19.bak.log",
                             "notes.log", "14-12-31.log", "99-12-31.log", "7999-12-31.log"})
        card.write(name, "");
    QDir(card.dir()).mkdir("15-01-21.log"); // a folder is no log
    EXPECT_EQ(namesOf(listLogDays(card.card(), QDate(2000, 1, 1), QDate(2099, 12, 31))),
              QStringList({"14-12-31.log@2014-12-31", "15-01-18.LOG@2015-01-18", "15-01-19.log@2015-01-19",
                           "15-01-20.log@2015-01-20", "99-12-31.log@2099-12-31"}));
    EXPECT_EQ(namesOf(listLogDays(card.card(), kDay.addDays(1), kDay.addDays(3))),
              QStringList({"15-01-19.log@2015-01-19", "15-01-20.log@2015-01-20"}));
    EXPECT_TRUE(listLogDays(card.card(), kDay.addDays(1), kDay).isEmpty());
}

TEST(listLogDays, TheTelephonesSpellingWinsOverAnotherCase)
{
    TempCard card;
    card.write("15-01-18.LOG", "");
    card.write("15-01-18.log", "");
    if (!card.exists("15-01-18.LOG") || QDir(card.dir()).entryList(QDir::Files).size() != 2)
        GTEST_SKIP() << "the file system ignores case";
    EXPECT_EQ(namesOf(listLogDays(card.card(), kDay, kDay)), QStringList({"15-01-18.log@2015-01-18"}));
}

TEST(runAssembly, ReportsProgressByDaysWithLogsAndStopsWhenCancelled)
{
    TempCard card;
    for (const char *name : {"15-01-18.log", "15-01-19.log", "15-01-25.log"})
        card.writeText(name, "10:00:00 0 0 4 0\n");
    QVector<QPair<int, int>> progress;
    AssemblyControl control;
    control.progress = [&](int days, int total) { progress.append({days, total}); };
    EventJournal journal;
    AssemblyReport report = buildEventJournal(card.card(), QDate(2000, 1, 1), QDate(2099, 12, 31), journal, control);
    EXPECT_FALSE(report.cancelled);
    EXPECT_EQ(progress, (QVector<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(journal.rowCount(), 3);

    control.isCancelled = [&] { return progress.size() >= 4; }; // after the first day
    report = buildEventJournal(card.card(), QDate(2000, 1, 1), QDate(2099, 12, 31), journal, control);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(progress.size(), 4);
    EXPECT_EQ(journal.rowCount(), 1);
}

// A day log that cannot be read is left out like a day without a log, and
// said: one removed while the journal is read, one too long for the
// telephone to have written (read no further than the limit). The other days
// come whole.
TEST(runAssembly, DayLogsThatCannotBeReadAreLeftOutAndReported)
{
    TempCard card;
    for (const char *name : {"15-01-18.log", "15-01-19.log", "15-01-20.log"})
        card.writeText(name, "10:00:00 0 0 4 0\n");
    {
        QFile huge(card.path("15-01-21.log"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        const QByteArray mebibyte(1024 * 1024, 'x'); // no line end, no NUL
        for (qint64 written = 0; written <= kMaxLogBytes; written += mebibyte.size())
            ASSERT_EQ(huge.write(mebibyte), mebibyte.size());
    }
    AssemblyControl control;
    control.progress = [&](int days, int) {
        if (days == 1) // the next day is read ahead: the one after it
            QFile::remove(card.path("15-01-20.log")); // gone between the listing and its reading
    };
    EventJournal journal;
    const AssemblyReport report = buildEventJournal(card.card(), QDate(2000, 1, 1), QDate(2099, 12, 31), journal, control);
    EXPECT_EQ(journal.rowCount(), 2); // the 18th and the 19th
    ASSERT_EQ(report.skippedDays.size(), 2);
    EXPECT_EQ(report.skippedDays[0].file, card.path("15-01-20.log"));
    EXPECT_TRUE(report.skippedDays[1].text.endsWith(QStringLiteral("файл больше %1 байт").arg(kMaxLogBytes)))
        << report.skippedDays[1].text.toStdString();
    EXPECT_TRUE(skippedLinesMessage(report).startsWith(QStringLiteral("Пропущены журналы, которые не читаются: 2.\r\n"
                                                                      "15-01-20.log: ")));
}

// The logs held in memory assemble into the journals their files give, calls
// timed from the card's recordings and unusable lines skipped alike.
TEST(assembleLogDays, DaysInMemoryGiveTheJournalsOfTheirFiles)
{
    TempCard card;
    copyDemoCard(card.dir());
    card.writeText("26-12-13.log", "10:00:00 0 0 4 0\n25:61:00 1 3 2 1 1\n10:02:00 2 3 1 0 a.wav A5 x\n");
    const QDate first(2026, 12, 10);
    const QDate last = first.addDays(3);
    QVector<LogDay> days;
    for (const LogDayFile &file : listLogDays(card.card(), first, last)) {
        days.append(LogDay());
        setLogDay(file, card.read(QFileInfo(file.path.path()).fileName()), days.last());
    }
    ASSERT_EQ(days.size(), 4);

    EventJournal eventsFromFiles, eventsFromMemory;
    const AssemblyReport eventReport = buildEventJournal(card.card(), first, last, eventsFromFiles);
    EXPECT_EQ(assembleEventJournal(days, first, eventsFromMemory).skippedCount, eventReport.skippedCount);
    EXPECT_GT(eventsFromFiles.rowCount(), 1);
    // Open events run to when each assembly began, which a busy machine may
    // put a second apart.
    eventsFromMemory.setAssembledAt(eventsFromFiles.assembledAt());
    EXPECT_EQ(dataRows(eventsFromMemory), dataRows(eventsFromFiles));

    CallJournal callsFromFiles, callsFromMemory;
    const AssemblyReport callReport = buildCallRows(card.card(), first, last, callsFromFiles); // durations come after
    EXPECT_EQ(assembleCallJournal(days, callsFromMemory).skippedCount, callReport.skippedCount);
    EXPECT_GT(callsFromFiles.rowCount(), 1);
    EXPECT_EQ(dataRows(callsFromMemory), dataRows(callsFromFiles));
}
