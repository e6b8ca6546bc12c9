// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/lognames.h"

#include "card/carderror.h"
#include "tempcard.h"

#include <QDir>

#include <gtest/gtest.h>

// Ties log names to dates both ways, then to a whole card: logFileName counts the year from 2000,
// logNameToDate reads it back or throws CardError, and logSpan takes the earliest and latest log
// that counts. The logSpan tests write empty files, so the span has to come from the names, and
// each has its own TempCard, so no test widens another's span.
TEST(logFileName, TwoDigitPartsAndLongYears)
{
    EXPECT_EQ(logFileName(QDate(2015, 1, 5)), "15-01-05.log");
    // The year part grows to three digits, and logNameToDate refuses this very name: a log of 2100
    // doesn't read back.
    EXPECT_EQ(logFileName(QDate(2100, 1, 5)), "100-01-05.log");
}

TEST(logNameToDate, ReadsNamesWithOrWithoutFolder)
{
    EXPECT_EQ(logNameToDate("15-01-05"), QDate(2015, 1, 5));
    EXPECT_EQ(logNameToDate("/media/card-1/15-01-05"), QDate(2015, 1, 5));
    EXPECT_EQ(logNameToDate("99-12-31"), QDate(2099, 12, 31));
    // Two-digit years only: nothing overflows and no stray name reaches far years.
    for (const char *bad : {"15-13-05", "error-report", "15-01", "", "2147483647-1-1", "7999-12-31", "100-01-05",
                            "-1-01-01"}) {
        try {
            logNameToDate(bad);
            ADD_FAILURE() << bad;
        } catch (const CardError &e) {
            EXPECT_TRUE(e.message().contains(bad)) << e.message().toStdString();
        }
    }
}

TEST(logSpan, SpansTheDatedLogsFrom2015)
{
    TempCard card;
    // Counted, the two early logs would pull the start before 2015 and the .txt would push the end
    // to 2017; 15-01-07 lies inside the span and moves neither end.
    for (const char *name : {"00-01-01.log", "14-12-31.log", "15-01-05.log", "16-03-01.log", "notes.log",
                             "15-01-07.bak.log", "error-report.log", "17-01-01.txt"})
        card.write(name, "");
    const std::optional<DateInterval> span = logSpan(card.card());
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first, QDate(2015, 1, 5));
    EXPECT_EQ(span->last, QDate(2016, 3, 1));
}

TEST(logSpan, IgnoresNamesOutsideTheTelephonesYearsAndWhatIsNoFile)
{
    TempCard card;
    card.write("15-01-05.log", "");
    card.write("2147483647-1-1.log", "");
    card.write("7999-12-31.log", "");
    // A folder named like a log: counted, it would move the end to 2016-01-01.
    QDir(card.dir()).mkdir("16-01-01.log");
    const std::optional<DateInterval> span = logSpan(card.card());
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first, QDate(2015, 1, 5));
    EXPECT_EQ(span->last, QDate(2015, 1, 5));
}

TEST(logSpan, NoCountedLogIsNothing)
{
    TempCard card;
    card.write("00-01-01.log", "");
    card.write("14-05-05.log", "");
    EXPECT_FALSE(logSpan(card.card()));
}

TEST(logSpan, CountsUpperCaseNamesAndTheBakForm)
{
    TempCard card;
    card.write("15-01-05.BAK.LOG", "");
    const std::optional<DateInterval> span = logSpan(card.card());
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first, QDate(2015, 1, 5));
    EXPECT_EQ(span->last, QDate(2015, 1, 5));
}
