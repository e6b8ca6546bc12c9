// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/calljournal.h"

#include "card/carderror.h"
#include "journalfixture.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Writes short day logs to a temporary card, builds the call journal from them and compares its
// rows, covering call lines, acknowledgements and lines whose time does not read. A call line
// opens a row, and a later acknowledgement line sets that row's delay in seconds. The journal is
// filled by reference and the build returns a report of skipped lines, so tests that need the
// report or a wider interval call the build again on the same card.
const QDate kDay(2015, 1, 18);

// The journal of kDay from a log holding text.
CallJournal callsOf(const TempCard &card, const QString &text)
{
    // The log stays on the card after the return, so a test can build from it again over another
    // interval.
    card.writeText("15-01-18.log", text);
    CallJournal journal;
    buildCallJournal(card.card(), kDay, kDay, journal);
    return journal;
}

} // namespace

TEST(CallJournal, CallsWithDirectionsRecordingsAndAcknowledgements)
{
    TempCard card;
    QDir(card.dir()).mkpath("REC/150118");
    // 160000 bytes at 16000 a second make the 10 seconds expected as 0:10. The log names this file
    // in lower case with backslashes, so the lookup has to bridge both differences.
    card.write("REC/150118/CALL1.WAV", wavFile(16000, 160000));
    // One byte short of a 44-byte WAV header, so the file exists but its length cannot be read.
    card.write("short.wav", wavHeader(16000, 160000).left(43));
    const CallJournal journal = callsOf(card,
                   "10:00:00 2 1 1 0 rec\\150118\\call1.wav Кв.12 Лифт 3\n"
                   "10:01:15 2 1 1 2\n"
                   "10:02:00 2 3 2 1 A7 x\n" // a sensor: not a call
                   "11:00:00 3 2 1 1 short.wav A2 ch\n"
                   "11:00:05 3 2 1 2\n"
                   "11:00:09 3 2 1 2\n"
                   "12:00:00 4 1 1 7 ..\\secret.wav A3 ch\n"
                   "12:00:30 4 1 1 2\n"
                   "13:00:00 4 1 1 0\n");
    EXPECT_EQ(kCallTitles[CallColumn::Direction], "Исх.\\Вх.");
    const auto rows = dataRows(journal);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], Row({"18.01.15 10:00:00", "Исх.", "Кв.12", "Лифт 3", "75", "0:10", "2", "1",
                            "rec\\150118\\call1.wav"}));
    // Two acknowledgements follow this call, at 5 and 9 seconds; the later one stands.
    EXPECT_EQ(rows[1], Row({"18.01.15 11:00:00", "Вх.", "A2", "ch", "9", "??:??", "3", "2", "short.wav"}));
    // Kind 7 is neither 0 (outgoing) nor 1 (incoming), so the row stays but its direction is
    // empty. The name leading out of the card is shown as written and not timed.
    EXPECT_EQ(rows[2], Row({"18.01.15 12:00:00", "", "A3", "ch", "30", "??:??", "4", "1", "..\\secret.wav"}));
    EXPECT_EQ(rows[3], Row({"18.01.15 13:00:00", "Исх.", "", "", "0", "??:??", "4", "1", ""}));
}

TEST(CallJournal, AcknowledgementAcrossMidnightAndBeforeAnyCall)
{
    TempCard card;
    card.writeText("15-01-17.log", "23:59:50 2 1 1 1 a.wav A ch\n");
    CallJournal journal = callsOf(card, "00:00:10 2 1 1 2\n");
    EXPECT_EQ(journal.rowCount(), 0);
    // Starting a day earlier brings in the call at 23:59:50; the acknowledgement at 00:00:10 then
    // gives 20 seconds.
    buildCallJournal(card.card(), kDay.addDays(-1), kDay, journal);
    EXPECT_EQ(journal.rowCount(), 1);
    EXPECT_EQ(journal.cellText(0, 4), "20");
    // An interval that starts after it ends clears the rows of the previous build.
    buildCallJournal(card.card(), kDay.addDays(1), kDay, journal);
    EXPECT_EQ(journal.rowCount(), 0);
}

TEST(CallJournal, EarlierAcknowledgementGivesThePositiveDelay)
{
    TempCard card;
    const CallJournal journal = callsOf(card, "10:00:00 2 1 1 1 a.wav A ch\n09:59:00 2 1 1 2\n");
    EXPECT_EQ(journal.cellText(0, 4), "60");
}

// A call whose time does not read is skipped as its own line, and the
// acknowledgements after it, up to the next call, go with it: none reaches
// the call before it.
TEST(CallJournal, BrokenCallTimeSkipsTheCallWithItsAcknowledgements)
{
    TempCard card;
    CallJournal journal = callsOf(card, "10:00 2 1 1 1 a.wav A ch\n"
                                       "xx 2 1 1 1 b.wav B ch\n"
                                       "10:01 2 1 1 2\n"
                                       "10:02 2 1 1 2\n"
                                       "10:03 2 1 1 1 c.wav C ch\n"
                                       "10:04 2 1 1 2\n");
    const auto rows = dataRows(journal);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][CallColumn::Address], "A");
    // Still 0: the acknowledgements at 10:01 and 10:02 would have made it 60 or 120.
    EXPECT_EQ(rows[0][CallColumn::Ack], "0");
    EXPECT_EQ(rows[1][CallColumn::Address], "C");
    EXPECT_EQ(rows[1][CallColumn::Ack], "60");

    // callsOf drops the report, so the same log is built again to get it.
    const AssemblyReport report = buildCallJournal(card.card(), kDay, kDay, journal);
    ASSERT_EQ(report.skippedCount, 3);
    EXPECT_EQ(report.skipped[0].file, card.path("15-01-18.log"));
    EXPECT_EQ(report.skipped[0].line, 2);
    EXPECT_EQ(report.skipped[0].reason, "");
    EXPECT_EQ(skippedLinesMessage(report),
              "Пропущены строки журнала, время которых не читается: 3.\r\n"
              "15-01-18.log, строка 2: xx 2 1 1 1 b.wav B ch\r\n"
              "15-01-18.log, строка 3: 10:01 2 1 1 2 (подтверждение пропущенного вызова)\r\n"
              "15-01-18.log, строка 4: 10:02 2 1 1 2 (подтверждение пропущенного вызова)");
}
