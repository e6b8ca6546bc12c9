// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// Journal times: the texts the logs and the grids write ("dd.mm.yy hh:mm:ss",
// or a date alone) and the scale they are sorted and counted on, milliseconds
// since 1 January 0001 in local wall time. Gregorian arithmetic without QDate:
// the sort and the assemblies convert hundreds of thousands of times. Nothing
// here throws: a text that does not read gives nothing.

constexpr qint64 kMSecsPerSecond = 1000;
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kMSecsPerDay = kSecondsPerDay * kMSecsPerSecond;

// A journal time text on the scale, or nothing when it does not read as a
// date-time (years in two digits count from 2000).
std::optional<qint64> dateTimeTextToMSecs(QStringView text);

// A day's midnight, and the system clock's local time now.
qint64 dateToMSecs(const QDate &day);
qint64 currentMSecs();

// A record's time field, "h:m" or "h:m:s" and nothing else, in milliseconds
// of the day; nothing when it does not read so. The field as the log's
// bytes, or decoded.
std::optional<qint64> timeOfDayMSecs(QByteArrayView field);
std::optional<qint64> timeOfDayMSecs(QStringView field);

namespace TimeText {
// The code unit at i of a text or of its code page 1251 bytes: the digits,
// ":" and "." the times are made of are the same in both.
inline char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}
inline char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return uchar(text[i]);
}
} // namespace TimeText

// The same for the form the telephone writes, "hh:mm:ss", and only that: a
// time read from it is written back as it stood (writeDateTime). Here, for
// the assemblies read one for nearly every line of the logs.
template <typename View>
std::optional<qint64> usualTimeOfDayMSecs(View field)
{
    using TimeText::unitAt;
    if (field.size() != 8 || unitAt(field, 2) != u':' || unitAt(field, 5) != u':')
        return std::nullopt;
    // Each digit's value; anything but a digit wraps past 9.
    const auto digit = [&field](qsizetype i) { return unsigned(unitAt(field, i)) - unsigned(u'0'); };
    const unsigned tens[3] = {digit(0), digit(3), digit(6)};
    const unsigned ones[3] = {digit(1), digit(4), digit(7)};
    if (tens[0] > 9 || tens[1] > 9 || tens[2] > 9 || ones[0] > 9 || ones[1] > 9 || ones[2] > 9)
        return std::nullopt;
    const unsigned hours = tens[0] * 10 + ones[0];
    const unsigned minutes = tens[1] * 10 + ones[1];
    const unsigned seconds = tens[2] * 10 + ones[2];
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return ((qint64(hours) * 60 + minutes) * 60 + seconds) * kMSecsPerSecond;
}

// "dd.mm.yy " of a log file's day: the head of its records' time texts.
QString dayPrefix(const QDate &day);

// Writes value in decimal at out, with leading zeros up to minDigits; gives
// the end of what it wrote (at most 20 characters beyond the zeros). For
// code page 1251 bytes (char) and UTF-16 (char16_t).
template <typename Char>
Char *writeDecimal(Char *out, quint64 value, int minDigits = 1);

// The texts the journals show for times on the scale, in code page 1251
// bytes, written at out; each gives the end of what it wrote.
constexpr int kDateTimeChars = 17;
constexpr int kDateChars = 10;
char *writeDateTime(char *out, qint64 msecs); // "dd.mm.yy hh:mm:ss", as a log's record reads
char *writeDate(char *out, qint64 msecs);     // "dd.mm.yyyy", the day alone (a year of four digits)
// "dd дн. hh:mm:ss": the whole days (two digits at least), hours, minutes
// and seconds of a span of seconds.
constexpr int kSpanChars = 40;      // the most that writeSpan writes
constexpr int kClockChars = 8;
constexpr int kSpanClockChars = 13; // what follows the days: " дн. hh:mm:ss"
char *writeSpan(char *out, quint64 seconds);
// "hh:mm:ss" of the seconds of a day, as both end.
char *writeClock(char *out, qint64 seconds);
