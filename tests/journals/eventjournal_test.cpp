// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventjournal.h"

#include "carderror.h"
#include "journaltime.h"
#include "journalfixture.h"
#include "journaltable.h"
#include "tempcard.h"
#include "unreadablefile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QDate kDay(2015, 1, 18);

// The journal of kDay from a log holding text.
JournalTable eventsOf(const TempCard &card, const QString &text)
{
    card.writeText("15-01-18.log", text);
    JournalTable table;
    buildEventJournal(kDay, kDay, table);
    return table;
}

// The duration text from a day's time to now, as an open row shows it
// (taken a moment after the assembly, so it may differ by a second).
bool isOpenDuration(const QString &text, const QString &start)
{
    const qint64 now = currentMSecs();
    const qint64 from = *dateTimeTextToMSecs(start);
    return text == durationText(from, now) || text == durationText(from, now - 1000);
}

} // namespace

TEST(durationText, DaysHoursMinutesSeconds)
{
    const qint64 second = 1000;
    EXPECT_EQ(durationText(0, 330 * second), "00 дн. 00:05:30");
    EXPECT_EQ(durationText(((26 * 60 + 3) * 60 + 4) * second, 0), "01 дн. 02:03:04");
    EXPECT_EQ(durationText(0, (123 * 86400 + 4 * 3600 + 9) * second + 999), "123 дн. 04:00:09");
}

TEST(EventJournal, EmptyIntervalShowsOneEmptyRow)
{
    TempCard card;
    card.writeText("15-01-18.log", "10:00:00 0 0 4 0\n");
    JournalTable table;
    table.setCell(7, 3, "old");
    buildEventJournal(kDay.addDays(1), kDay, table);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(titles(table), kEventTitles);
    EXPECT_EQ(table.cell(1, 0), "");
    EXPECT_EQ(table.cell(7, 3), "");
    buildEventJournal(kDay.addDays(1), kDay.addDays(3), table);
    EXPECT_EQ(table.rowCount(), 2);
}

TEST(EventJournal, SignalAcknowledgedAndEnded)
{
    TempCard card;
    const JournalTable table = eventsOf(card,
                   "08:00:00 0 0 4 0\n"
                   "08:00:05 0 0 3 0 12:00 -> 08:00\n"
                   "10:00:00 2 3 2 1 A7 Подъезд 1\n"
                   "10:00:20 2 3 2 2 A7 Подъезд 1\n"
                   "10:05:30 2 3 2 0 A7 Подъезд 1\n"
                   "11:00:00 2 3 1 0 rec.wav A1 call\n");
    ASSERT_EQ(table.rowCount(), 4);
    const auto rows = dataRows(table);
    EXPECT_EQ(rows[0], Row({"18.01.15 08:00:00", "", "СИСТЕМА", "Включение", "", "", "", "", ""}));
    EXPECT_EQ(rows[1], Row({"18.01.15 08:00:05", "", "СИСТЕМА", "Время: 12:00 -> 08:00", "", "", "", "", ""}));
    EXPECT_EQ(rows[2], Row({"18.01.15 10:00:00", "18.01.15 10:05:30", "A7", "Подъезд 1", "20",
                            "00 дн. 00:05:30", "2", "3", ""}));
}

TEST(EventJournal, AcknowledgementGoesToTheRowWrittenLast)
{
    TempCard card;
    const JournalTable table = eventsOf(card,
                   "10:00:00 2 3 2 2 A7 x\n" // nothing written yet: ignored
                   "10:00:00 0 0 4 0\n"
                   "10:01:15 5 1 5 2\n");
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(1, 4), "75");
}

// The delay column shows "0" for an acknowledgement within the first second
// and for none: the flags tell them apart, row by row as written.
TEST(EventJournal, AcknowledgedFlagsTellAZeroDelayFromNone)
{
    TempCard card;
    card.writeText("15-01-18.log",
                   "10:00:00 2 3 2 1 A7 x\n"
                   "10:00:00 2 3 2 2 A7 x\n" // within the first second
                   "10:01:00 2 4 2 1 B2 y\n" // never acknowledged
                   "10:02:00 0 0 4 0\n"
                   "10:02:20 5 0 5 2\n"); // an acknowledgement reaches a switch-on row too
    JournalTable table;
    std::vector<bool> acknowledged{true, true, true, true, true, true, true, true};
    buildEventJournalWithAcks(kDay, kDay, table, acknowledged);
    EXPECT_EQ(acknowledged, std::vector<bool>({false, true, false, true}));
    EXPECT_EQ(table.cell(1, 4), "0");
    EXPECT_EQ(table.cell(2, 4), "0");
    EXPECT_EQ(table.cell(3, 4), "20");

    buildEventJournalWithAcks(kDay.addDays(1), kDay.addDays(1), table, acknowledged);
    EXPECT_EQ(acknowledged, std::vector<bool>({false, false})) << "titles and the one empty row";
}

TEST(EventJournal, OpenRowsRunToNow)
{
    TempCard card;
    const JournalTable table = eventsOf(card,
                   "10:00:00 2 3 2 1 A7 x\n"
                   "10:00:10 2 3 2 1 A7 x\n"
                   "10:05:00 2 3 2 0 A7 x\n"
                   "11:00:00 4 0 5 0\n");
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(1, 1), "");
    EXPECT_TRUE(isOpenDuration(table.cell(1, 5), table.cell(1, 0))) << table.cell(1, 5).toStdString();
    EXPECT_EQ(table.cell(2, 1), "18.01.15 10:05:00");
    EXPECT_EQ(table.cell(2, 5), "00 дн. 00:04:50");
    EXPECT_EQ(dataRows(table)[2].mid(1),
              Row({"", "КОНЦЕНТРАТОР", "Неисправность", "0", table.cell(3, 5).toUtf8().constData(), "4", "0", ""}));
    EXPECT_TRUE(isOpenDuration(table.cell(3, 5), table.cell(3, 0)));
}

TEST(EventJournal, EndsBeforeTheIntervalMakeStartedEarlierRows)
{
    TempCard card;
    const JournalTable table = eventsOf(card,
                   "00:10:00 2 3 2 0 A7 Вход\n"
                   "00:20:00 6 0 5 1\n"
                   "00:25:00 6 0 5 2\n");
    const auto rows = dataRows(table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], Row({"18.01.2015", "18.01.15 00:10:00", "A7", "Вход", "0", "00 дн. 00:10:00", "2", "3", "*"}));
    EXPECT_EQ(rows[1], Row({"18.01.2015", "18.01.15 00:20:00", "КОНЦЕНТРАТОР", "Неисправность", "1500",
                            "00 дн. 00:20:00", "6", "0", "*"}));
}

TEST(EventJournal, EventsPairAcrossDaysAndMissingDaysAreSkipped)
{
    TempCard card;
    card.writeText("15-01-18.log", "23:59:50 2 3 2 1 A7 x\n");
    card.writeText("15-01-20.LOG", "00:00:10 2 3 2 0 A7 x\n");
    JournalTable table;
    buildEventJournal(kDay, kDay.addDays(2), table);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(1, 1), "20.01.15 00:00:10");
    EXPECT_EQ(table.cell(1, 5), "01 дн. 00:00:20");
}

// Mend: an end never moves the end of an event already ended, and matches
// only rows of its own kind.
TEST(EventJournal, EndsCloseOnlyOpenRowsOfTheirKind)
{
    TempCard card;
    const JournalTable table = eventsOf(card,
                   "09:00:00 2 1 5 0\n"  // fault 1
                   "09:10:00 2 1 5 1\n"  // closes fault 1
                   "10:00:00 2 1 2 1 A x\n" // sensor on the same channel
                   "11:00:00 2 1 5 0\n"  // fault 2
                   "11:30:00 2 1 5 1\n"  // closes fault 2 only
                   "11:40:00 2 1 5 1\n"  // repeated end: nothing
                   "12:00:00 2 1 2 0 A x\n" // closes the sensor row
                   "12:30:00 2 1 2 0 A x\n" // repeated end: nothing
                   "13:00:00 3 3 2 0 B y\n" // no sensor row: started earlier
                   "13:10:00 3 3 2 0 B y\n" // repeated end of that row
                   "14:00:00 3 3 5 1\n");  // no fault row there: started earli);
    const auto rows = dataRows(table);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][1], "18.01.15 09:10:00");
    EXPECT_EQ(rows[0][5], "00 дн. 00:10:00");
    EXPECT_EQ(rows[1][1], "18.01.15 12:00:00");
    EXPECT_EQ(rows[1][5], "00 дн. 02:00:00");
    EXPECT_EQ(rows[2][1], "18.01.15 11:30:00");
    EXPECT_EQ(rows[2][5], "00 дн. 00:30:00");
    EXPECT_EQ(rows[3][1], "18.01.15 13:00:00");
    EXPECT_EQ(rows[3][8], "*");
    EXPECT_EQ(rows[4][1], "18.01.15 14:00:00");
    EXPECT_EQ(rows[4][2], "КОНЦЕНТРАТОР");
    EXPECT_EQ(rows[4][8], "*");
}

TEST(EventJournal, FaultEndClosesEveryOpenFaultOfItsChannel)
{
    TempCard card;
    const JournalTable table = eventsOf(card,
                   "09:00:00 7 0 5 0\n"
                   "09:05:00 7 0 5 0\n"
                   "09:06:00 7 1 5 0\n"
                   "09:10:00 7 0 5 1\n");
    const auto rows = dataRows(table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][5], "00 дн. 00:10:00");
    EXPECT_EQ(rows[1][5], "00 дн. 00:05:00");
    EXPECT_EQ(rows[2][1], "");
}

// A line whose time does not read is skipped with its record: it neither
// closes the row it would end nor acknowledges one, and the days after it
// are read as usual.
TEST(EventJournal, DamagedLinesAreSkippedAndListedAndTheAssemblyGoesOn)
{
    TempCard card;
    card.writeText("15-01-18.log", "10:00:00 2 3 2 1 A7 x\n");
    card.writeText("15-01-19.log",
                   "08:00:00 0 0 4 0\n"
                   "1O:00:00 2 3 2 0 A7 x\n"
                   "09:00:00 2 3 2 2\n");
    card.writeText("15-01-20.log", "bad 0 0 4 0\n11:00:00 2 3 2 2\n12:00:00 2 3 2 0 A7 x\n");
    JournalTable table;
    const AssemblyReport report = buildEventJournal(kDay, kDay.addDays(2), table);
    EXPECT_FALSE(report.cancelled);
    ASSERT_EQ(report.skippedCount, 2);
    ASSERT_EQ(report.skipped.size(), 2);
    EXPECT_EQ(report.skipped[0].file, card.path("15-01-19.log"));
    EXPECT_EQ(report.skipped[0].line, 2);
    EXPECT_EQ(report.skipped[0].text, "1O:00:00 2 3 2 0 A7 x");
    EXPECT_EQ(report.skipped[1].file, card.path("15-01-20.log"));
    EXPECT_EQ(report.skipped[1].line, 2); // acknowledges a switch-on whose time does not read
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(1, 1), "20.01.15 12:00:00");
    EXPECT_EQ(table.cell(1, 4), "0");
    EXPECT_EQ(table.cell(2, 4), "3600"); // 08:00 acknowledged at 09:00
    EXPECT_EQ(table.cell(3, 0), "20.01.15 bad");
    EXPECT_EQ(table.cell(3, 4), "");
    EXPECT_EQ(skippedLinesMessage(report),
              "Пропущены строки журнала, время которых не читается: 2.\r\n"
              "15-01-19.log, строка 2: 1O:00:00 2 3 2 0 A7 x\r\n"
              "15-01-20.log, строка 2: 11:00:00 2 3 2 2");
}

TEST(EventJournal, SkippedLinesBeyondTheListedAreCounted)
{
    TempCard card;
    QString text;
    for (int i = 0; i < AssemblyReport::kListed + 5; ++i)
        text += QStringLiteral("x%1 2 3 2 1 A7 x\n").arg(i);
    JournalTable table = eventsOf(card, text);
    EXPECT_EQ(table.rowCount(), 2);
    const AssemblyReport report = buildEventJournal(kDay, kDay, table);
    EXPECT_EQ(report.skippedCount, AssemblyReport::kListed + 5);
    EXPECT_EQ(report.skipped.size(), AssemblyReport::kListed);
    const QStringList message = skippedLinesMessage(report).split("\r\n");
    ASSERT_EQ(message.size(), 12);
    EXPECT_EQ(message[10], "15-01-18.log, строка 10: x9 2 3 2 1 A7 x");
    EXPECT_EQ(message[11], QStringLiteral("… и ещё %1.").arg(AssemblyReport::kListed + 5 - 10));
}

TEST(EventJournal, UnreadableLogStopsTheAssembly)
{
    TempCard card;
    QDir(card.dir()).mkdir("15-01-19.log"); // a folder is no log file: skipped
    card.writeText("15-01-18.log", "10:00:00 0 0 4 0\n");
    JournalTable table;
    buildEventJournal(kDay, kDay.addDays(1), table);
    EXPECT_EQ(table.rowCount(), 2);
    const UnreadableFile unreadable(card.path("15-01-18.log"));
    try {
        buildEventJournal(kDay, kDay, table);
        FAIL() << "an unreadable log was read";
    } catch (const CardError &e) {
        EXPECT_TRUE(e.message().startsWith("Не удалось прочитать файл \"" + card.path("15-01-18.log") + "\": "))
            << e.message().toStdString();
    }
}
