// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaltime.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <limits>

TEST(DateTimeText, ReadsBackDayFirst)
{
    const qint64 day = dateToMSecs(QDate(2015, 1, 18));
    const auto at = [day](int h, int m, int s) { return day + ((h * 60 + m) * 60 + s) * 1000LL; };
    const struct
    {
        const char *text;
        std::optional<qint64> msecs;
    } cases[] = {
        {"18.01.15 10:11:12", at(10, 11, 12)},
        {"18.01.2015 10:11:12", at(10, 11, 12)},
        {"18.01.15 10:11", at(10, 11, 0)},
        {"18.01.2015", day},
        {"  18.1.15   9:05:07  ", at(9, 5, 7)},
        {"18.01.15 ", day},
        {"18.01.015 10:11:12", std::nullopt},
        {"18.01.15 25:00:00", std::nullopt},
        {"18.01.15 10:11:12.5", std::nullopt},
        {"18.01.1510:11", std::nullopt},
        {"31.02.15", std::nullopt},
        {"18-01-15 10:11:12", std::nullopt},
        {"10:11:12", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateTimeTextToMSecs(QString::fromUtf8(c.text)), c.msecs) << c.text;
}

// Digits go through a buffer of the longest number's twenty: the widest values
// on either side of a digit more, with and without leading zeros.
TEST(writeDecimal, WritesEveryWidthUpToTheLargestNumber)
{
    const struct
    {
        quint64 value;
        int minDigits;
        const char *text;
    } cases[] = {
        {0, 1, "0"},
        {7, 2, "07"},
        {99, 2, "99"},
        {100, 2, "100"},
        {5, 4, "0005"},
        {9999999999999999999ull, 1, "9999999999999999999"},
        {10000000000000000000ull, 1, "10000000000000000000"},
        {std::numeric_limits<quint64>::max(), 1, "18446744073709551615"},
        {std::numeric_limits<quint64>::max(), 22, "0018446744073709551615"},
    };
    for (const auto &c : cases) {
        char16_t text[24];
        const char16_t *end = writeDecimal(text, c.value, c.minDigits);
        EXPECT_EQ(QStringView(text, end - text), QLatin1String(c.text)) << c.text;
    }
}

// The journal's times written out read back as the same times, and say what
// QDateTime says of them, over the years the logs may hold and a little
// beyond.
TEST(DateTimeText, WrittenTimesReadBack)
{
    for (QDate day(1999, 12, 1); day <= QDate(2101, 1, 31); day = day.addDays(13)) {
        const qint64 midnight = dateToMSecs(day);
        for (const int seconds : {0, 1, 59, 3600, 43210, 86399}) {
            const qint64 msecs = midnight + seconds * kMSecsPerSecond;
            char text[kDateTimeChars];
            const QString written = QString::fromLatin1(text, writeDateTime(text, msecs) - text);
            ASSERT_EQ(written, QDateTime(day, QTime(0, 0).addSecs(seconds)).toString("dd.MM.yy hh:mm:ss"));
            if (day.year() >= 2000 && day.year() <= 2099) {
                ASSERT_EQ(dateTimeTextToMSecs(written), msecs) << written.toStdString();
            }
        }
        char text[kDateChars];
        ASSERT_EQ(QString::fromLatin1(text, writeDate(text, midnight) - text), day.toString("dd.MM.yyyy"));
    }
}
