// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/cellformat.h"

#include "journaltime.h"

#include <gtest/gtest.h>

// Each kind of value as the grids show it and the CSV writes it.
TEST(CellFormat, ValuesAsTheGridShowsThem)
{
    using Kind = JournalCell::Kind;
    JournalTexts texts;
    const JournalTexts::Id written = texts.intern("18.01.15 9:05");
    // Texts are interned as the log's raw Windows-1251 bytes and become Unicode when the cell is
    // formatted.
    const JournalTexts::Id address = texts.intern("\xCA\xE2.12"); // "Кв.12"
    const qint64 day = dateToMSecs(QDate(2015, 1, 18));
    // The extra 999 ms must be cut off, not rounded: the cell shows 09:05:07, not 09:05:08.
    const qint64 nine = day + (9 * 3600 + 5 * 60 + 7) * kMSecsPerSecond + 999;
    const struct
    {
        const char *what;
        // DateTime and Date hold milliseconds; Seconds, Span and Length hold whole seconds. A time
        // given a text id shows that text instead of its value. Span splits off days, so 93784
        // seconds give 01 дн. 02:03:04, while Length never carries minutes into hours, so 3725
        // seconds give 62:05.
        JournalCell cell;
        const char *text;
    } cases[] = {
        {"nothing", {}, ""},
        {"a text", JournalCell::ofText(address), "Кв.12"},
        {"a time", JournalCell::of(Kind::DateTime, nine), "18.01.15 09:05:07"},
        {"a time as its log wrote it", JournalCell::of(Kind::DateTime, nine, written), "18.01.15 9:05"},
        {"a time of another century", JournalCell::of(Kind::DateTime, dateToMSecs(QDate(1999, 12, 31))),
         "31.12.99 00:00:00"},
        {"a day", JournalCell::of(Kind::Date, day), "18.01.2015"},
        {"a leap day", JournalCell::of(Kind::Date, dateToMSecs(QDate(2016, 2, 29))), "29.02.2016"},
        {"no seconds", JournalCell::of(Kind::Seconds, 0), "0"},
        {"seconds", JournalCell::of(Kind::Seconds, 3600), "3600"},
        {"a duration", JournalCell::of(Kind::Span, 330), "00 дн. 00:05:30"},
        {"a day's duration", JournalCell::of(Kind::Span, (26 * 60 + 3) * 60 + 4), "01 дн. 02:03:04"},
        {"a long duration", JournalCell::of(Kind::Span, 123 * 86400 + 4 * 3600 + 9), "123 дн. 04:00:09"},
        {"a short recording", JournalCell::of(Kind::Length, 0), "0:00"},
        {"a recording", JournalCell::of(Kind::Length, 125), "2:05"},
        {"an hour's recording", JournalCell::of(Kind::Length, 3725), "62:05"},
    };
    // Cells carry only ids of their texts, so the formatter needs the same table that interned
    // them.
    CellFormat format(texts);
    for (const auto &c : cases)
        EXPECT_EQ(format.text(c.cell), QString::fromUtf8(c.text)) << c.what;
}
