// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/eventjournal.h"

#include "card/carderror.h"
#include "journalfixture.h"
#include "journals/journalcsv.h"
#include "journaltime.h"
#include "tempcard.h"
#include "unreadablefile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QDate kDay(2015, 1, 18);

// The journal of kDay from a log holding text.
EventJournal eventsOf(const TempCard &card, const QString &text)
{
    card.writeText("15-01-18.log", text);
    EventJournal journal;
    buildEventJournal(card.card(), kDay, kDay, journal);
    return journal;
}

// The duration text of a span, as a row shows it.
QString spanText(qint64 msecs)
{
    const EventJournal journal;
    return CellFormat(journal.texts()).text(JournalCell::of(JournalCell::Kind::Span, qAbs(msecs) / kMSecsPerSecond));
}

// The duration text from a day's time to now, as an open row shows it
// (taken a moment after the assembly, so it may differ by a second).
bool isOpenDuration(const QString &text, const QString &start)
{
    const qint64 now = currentMSecs();
    const qint64 from = *dateTimeTextToMSecs(start);
    return text == spanText(now - from) || text == spanText(now - 1000 - from);
}

} // namespace

TEST(EventJournal, DurationsInDaysHoursMinutesSeconds)
{
    const qint64 second = 1000;
    EXPECT_EQ(spanText(330 * second), "00 дн. 00:05:30");
    EXPECT_EQ(spanText(-((26 * 60 + 3) * 60 + 4) * second), "01 дн. 02:03:04");
    EXPECT_EQ(spanText((123 * 86400 + 4 * 3600 + 9) * second + 999), "123 дн. 04:00:09");
}

// An interval without logs has no rows; the page shows one empty row under
// the titles, and its export writes that row.
TEST(EventJournal, EmptyIntervalHasNoRowsAndExportsOneEmptyRow)
{
    TempCard card;
    card.writeText("15-01-18.log", "10:00:00 0 0 4 0\n");
    EventJournal journal;
    buildEventJournal(card.card(), kDay, kDay, journal);
    ASSERT_EQ(journal.rowCount(), 1);
    buildEventJournal(card.card(), kDay.addDays(1), kDay, journal);
    EXPECT_EQ(journal.rowCount(), 0);
    EXPECT_EQ(journal.cellText(0, 0), "");
    const QByteArray csv = journalCsvBytes(journal, kEventTitles);
    EXPECT_EQ(csv.mid(csv.indexOf("\r\n") + 2), ";;;;;;;;\r\n");
    buildEventJournal(card.card(), kDay.addDays(1), kDay.addDays(3), journal);
    EXPECT_EQ(journal.rowCount(), 0);
}

TEST(EventJournal, SignalAcknowledgedAndEnded)
{
    TempCard card;
    const EventJournal journal = eventsOf(card,
                   "08:00:00 0 0 4 0\n"
                   "08:00:05 0 0 3 0 12:00 -> 08:00\n"
                   "10:00:00 2 3 2 1 A7 Подъезд 1\n"
                   "10:00:20 2 3 2 2 A7 Подъезд 1\n"
                   "10:05:30 2 3 2 0 A7 Подъезд 1\n"
                   "11:00:00 2 3 1 0 rec.wav A1 call\n");
    ASSERT_EQ(journal.rowCount(), 3);
    const auto rows = dataRows(journal);
    EXPECT_EQ(rows[0], Row({"18.01.15 08:00:00", "", "СИСТЕМА", "Включение", "", "", "", "", ""}));
    EXPECT_EQ(rows[1], Row({"18.01.15 08:00:05", "", "СИСТЕМА", "Время: 12:00 -> 08:00", "", "", "", "", ""}));
    EXPECT_EQ(rows[2], Row({"18.01.15 10:00:00", "18.01.15 10:05:30", "A7", "Подъезд 1", "20",
                            "00 дн. 00:05:30", "2", "3", ""}));
}

TEST(EventJournal, AcknowledgementGoesToTheRowWrittenLast)
{
    TempCard card;
    const EventJournal journal = eventsOf(card,
                   "10:00:00 2 3 2 2 A7 x\n" // nothing written yet: ignored
                   "10:00:00 0 0 4 0\n"
                   "10:01:15 5 1 5 2\n");
    ASSERT_EQ(journal.rowCount(), 1);
    EXPECT_EQ(journal.cellText(0, 4), "75");
}

// The delay column shows "0" for an acknowledgement within the first second
// and for none: the rows tell them apart.
TEST(EventJournal, DelaysTellAZeroDelayFromNone)
{
    TempCard card;
    const EventJournal journal = eventsOf(card,
                   "10:00:00 2 3 2 1 A7 x\n"
                   "10:00:00 2 3 2 2 A7 x\n" // within the first second
                   "10:01:00 2 4 2 1 B2 y\n" // never acknowledged
                   "10:02:00 0 0 4 0\n"
                   "10:02:20 5 0 5 2\n"); // an acknowledgement reaches a switch-on row too
    ASSERT_EQ(journal.rowCount(), 3);
    EXPECT_EQ(journal.row(0).delay, 0);
    EXPECT_EQ(journal.row(1).delay, EventRow::kNone);
    EXPECT_EQ(journal.row(2).delay, 20);
    EXPECT_EQ(journal.cellText(0, 4), "0");
    EXPECT_EQ(journal.cellText(1, 4), "0");
    EXPECT_EQ(journal.cellText(2, 4), "20");
}

TEST(EventJournal, OpenRowsRunToNow)
{
    TempCard card;
    const EventJournal journal = eventsOf(card,
                   "10:00:00 2 3 2 1 A7 x\n"
                   "10:00:10 2 3 2 1 A7 x\n"
                   "10:05:00 2 3 2 0 A7 x\n"
                   "11:00:00 4 0 5 0\n");
    ASSERT_EQ(journal.rowCount(), 3);
    EXPECT_EQ(journal.cellText(0, 1), "");
    EXPECT_TRUE(isOpenDuration(journal.cellText(0, 5), journal.cellText(0, 0))) << journal.cellText(0, 5).toStdString();
    EXPECT_EQ(journal.cellText(1, 1), "18.01.15 10:05:00");
    EXPECT_EQ(journal.cellText(1, 5), "00 дн. 00:04:50");
    EXPECT_EQ(dataRows(journal)[2].mid(1),
              Row({"", "КОНЦЕНТРАТОР", "Неисправность", "0", journal.cellText(2, 5).toUtf8().constData(), "4", "0", ""}));
    EXPECT_TRUE(isOpenDuration(journal.cellText(2, 5), journal.cellText(2, 0)));
}

TEST(EventJournal, EndsBeforeTheIntervalMakeStartedEarlierRows)
{
    TempCard card;
    const EventJournal journal = eventsOf(card,
                   "00:10:00 2 3 2 0 A7 Вход\n"
                   "00:20:00 6 0 5 1\n"
                   "00:25:00 6 0 5 2\n");
    const auto rows = dataRows(journal);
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
    EventJournal journal;
    buildEventJournal(card.card(), kDay, kDay.addDays(2), journal);
    ASSERT_EQ(journal.rowCount(), 1);
    EXPECT_EQ(journal.cellText(0, 1), "20.01.15 00:00:10");
    EXPECT_EQ(journal.cellText(0, 5), "01 дн. 00:00:20");
}

// Mend: an end never moves the end of an event already ended, and matches
// only rows of its own kind.
TEST(EventJournal, EndsCloseOnlyOpenRowsOfTheirKind)
{
    TempCard card;
    const EventJournal journal = eventsOf(card,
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
    const auto rows = dataRows(journal);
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
    const EventJournal journal = eventsOf(card,
                   "09:00:00 7 0 5 0\n"
                   "09:05:00 7 0 5 0\n"
                   "09:06:00 7 1 5 0\n"
                   "09:10:00 7 0 5 1\n");
    const auto rows = dataRows(journal);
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
    EventJournal journal;
    const AssemblyReport report = buildEventJournal(card.card(), kDay, kDay.addDays(2), journal);
    EXPECT_FALSE(report.cancelled);
    ASSERT_EQ(report.skippedCount, 2);
    ASSERT_EQ(report.skipped.size(), 2);
    EXPECT_EQ(report.skipped[0].file, card.path("15-01-19.log"));
    EXPECT_EQ(report.skipped[0].line, 2);
    EXPECT_EQ(report.skipped[0].text, "1O:00:00 2 3 2 0 A7 x");
    EXPECT_EQ(report.skipped[1].file, card.path("15-01-20.log"));
    EXPECT_EQ(report.skipped[1].line, 2); // acknowledges a switch-on whose time does not read
    ASSERT_EQ(journal.rowCount(), 3);
    EXPECT_EQ(journal.cellText(0, 1), "20.01.15 12:00:00");
    EXPECT_EQ(journal.cellText(0, 4), "0");
    EXPECT_EQ(journal.cellText(1, 4), "3600"); // 08:00 acknowledged at 09:00
    EXPECT_EQ(journal.cellText(2, 0), "20.01.15 bad");
    EXPECT_EQ(journal.cellText(2, 4), "");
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
    EventJournal journal = eventsOf(card, text);
    EXPECT_EQ(journal.rowCount(), 0);
    const AssemblyReport report = buildEventJournal(card.card(), kDay, kDay, journal);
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
    EventJournal journal;
    buildEventJournal(card.card(), kDay, kDay.addDays(1), journal);
    EXPECT_EQ(journal.rowCount(), 1);
    const UnreadableFile unreadable(card.path("15-01-18.log"));
    try {
        buildEventJournal(card.card(), kDay, kDay, journal);
        FAIL() << "an unreadable log was read";
    } catch (const CardError &e) {
        EXPECT_TRUE(e.message().startsWith("Не удалось прочитать файл \"" + card.path("15-01-18.log") + "\": "))
            << e.message().toStdString();
    }
    EXPECT_EQ(dataRows(journal).size(), 1u) << "the journal stays as it was";
}
