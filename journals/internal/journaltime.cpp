// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaltime.h"

#include <QDateTime>

namespace {

// QDate(1, 1, 1).toJulianDay(), as a constant: times are worked out in other
// files' static initialisers too.
constexpr qint64 kJulianDayOfYear1 = 1721426;
// The lengths of March to December: 31+30+31+30+31+31+30+31+30+31. daysSinceYear1 takes it off and
// civilDay adds it back, so both must use the same value to stay inverses.
constexpr qint64 kMarchOfYear0ToYear1 = 306; // 1 March of year 0 to 1 January of year 1
constexpr int kTwoDigitYearBase = 2000;     // the logs write years in two digits

using TimeText::unitAt;

// Any digit, as QChar tells them; the code page's only digits are ASCII.
bool isAnyDigit(QStringView text, qsizetype i)
{
    return text[i].isDigit();
}

bool isAnyDigit(QByteArrayView text, qsizetype i)
{
    return unitAt(text, i) >= u'0' && unitAt(text, i) <= u'9';
}

// Reads 1 to maxDigits decimal digits at pos.
template <typename View>
std::optional<int> readNumber(View text, qsizetype &pos, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && unitAt(text, pos) >= u'0' && unitAt(text, pos) <= u'9') {
        value = value * 10 + (unitAt(text, pos) - u'0');
        ++pos;
        ++digits;
    }
    // A digit left over after maxDigits refuses the whole number instead of splitting it: "123"
    // read with maxDigits 2 gives nothing, not 12 with a 3 left behind. pos may have moved by
    // then, so callers give up on a failure rather than try again from it.
    if (digits == 0 || (pos < text.size() && isAnyDigit(text, pos)))
        return std::nullopt;
    return value;
}

// Leaves pos where it was on a mismatch, which lets readTime probe for the optional seconds.
template <typename View>
bool skipChar(View text, qsizetype &pos, char16_t c)
{
    if (pos >= text.size() || unitAt(text, pos) != c)
        return false;
    ++pos;
    return true;
}

qsizetype skipBlanks(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    return pos;
}

std::optional<int> readYear(QStringView text, qsizetype &pos)
{
    const qsizetype start = pos;
    const auto year = readNumber(text, pos, 4);
    if (!year)
        return std::nullopt;
    const qsizetype digits = pos - start;
    // "26" and "5" become 2026 and 2005, four digits are taken as they stand, and three are
    // refused.
    if (digits <= 2)
        return kTwoDigitYearBase + *year;
    if (digits == 4)
        return *year;
    return std::nullopt;
}

// "h:m" or "h:m:s" at pos, in milliseconds of the day.
template <typename View>
std::optional<qint64> readTime(View text, qsizetype &pos)
{
    const auto hours = readNumber(text, pos, 2);
    if (!hours || !skipChar(text, pos, u':'))
        return std::nullopt;
    const auto minutes = readNumber(text, pos, 2);
    if (!minutes)
        return std::nullopt;
    // Starting from 0 lets "9:05" pass as 9:05:00. Once a second colon is there the seconds must
    // follow, so "9:05:" is refused.
    std::optional<int> seconds = 0;
    if (skipChar(text, pos, u':'))
        seconds = readNumber(text, pos, 2);
    if (!seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return ((qint64(*hours) * 60 + *minutes) * 60 + *seconds) * kMSecsPerSecond;
}

// The usual form read without the general parser.
template <typename View>
std::optional<qint64> anyTimeOfDayMSecs(View field)
{
    if (const auto usual = usualTimeOfDayMSecs(field))
        return usual;
    qsizetype pos = 0;
    const auto time = readTime(field, pos);
    // The whole field has to be used up: a trailing blank or any other leftover refuses it.
    if (!time || pos != field.size())
        return std::nullopt;
    return time;
}

// Has to pass before daysSinceYear1 is called, which checks nothing itself. Leap years follow the
// Gregorian rule: 2000 has a 29 February, 1900 has none.
bool isValidDay(int year, int month, int day)
{
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Days from 1 January of year 1 (days-from-civil, counting years from March).
qint64 daysSinceYear1(int year, int month, int day)
{
    // January and February count to the year before, which puts the leap day at the very end of a
    // year, where it shifts no later month. With years from 1 up this is never negative, so the
    // plain division into 400-year eras below is enough.
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = y / 400;
    const qint64 yearOfEra = y - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March = 0: 0 for March,
    // 31 for April, 61 for May. 1 January has m = 10, hence 306, and in year 1 that cancels
    // against the constant to give day 0.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - kMarchOfYear0ToYear1;
}

// Appends value as two digits, with a leading zero below 10.
void appendTwoDigits(QString &out, int value)
{
    out += QChar(u'0' + value / 10 % 10);
    out += QChar(u'0' + value % 10);
}

// " дн. " in code page 1251.
constexpr char kDaysUnit[] = " \xE4\xED. ";

// Rounds down for a positive divisor, where C++ division rounds towards zero: -1 / 86400000 is 0,
// but the day wanted is -1. Without it, times before the scale's start would fall on the wrong
// day.
qint64 floorDivide(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

struct CivilDay
{
    qint64 year;
    int month;
    int day;
};

// The day a number of days from 1 January of year 1 falls on: the inverse of
// daysSinceYear1 (civil-from-days, counting years from March).
CivilDay civilDay(qint64 days)
{
    const qint64 fromMarch = days + kMarchOfYear0ToYear1;
    const qint64 era = floorDivide(fromMarch, 146097);
    const qint64 dayOfEra = fromMarch - era * 146097;
    // The corrections take out the leap days before dividing by 365. Day 1460 of an era, a 29
    // February, gives 1459 / 365 = 3 and so stays in year 3; the era's last day, 146096, gives
    // 145999 / 365 = 399, not 400.
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of daysSinceYear1: day 30 gives 152 / 153 = 0, 31 March, and day
    // 31 gives 157 / 153 = 1, 1 April.
    const qint64 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = int(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {era * 400 + yearOfEra + (month <= 2 ? 1 : 0), month, day};
}

} // namespace

std::optional<qint64> dateTimeTextToMSecs(QStringView text)
{
    qsizetype pos = skipBlanks(text, 0);
    const auto day = readNumber(text, pos, 2);
    if (!day || !skipChar(text, pos, u'.'))
        return std::nullopt;
    const auto month = readNumber(text, pos, 2);
    if (!month || !skipChar(text, pos, u'.'))
        return std::nullopt;
    const auto year = readYear(text, pos);
    if (!year || !isValidDay(*year, *month, *day))
        return std::nullopt;
    qint64 timeOfDay = 0;
    const qsizetype afterDate = pos;
    pos = skipBlanks(text, pos);
    if (pos < text.size()) {
        // The time must be set off by a blank, so "01.02.26x" stops here, while a date with only
        // blanks after it means midnight.
        if (pos == afterDate)
            return std::nullopt;
        const auto time = readTime(text, pos);
        if (!time)
            return std::nullopt;
        timeOfDay = *time;
        pos = skipBlanks(text, pos);
    }
    if (pos != text.size())
        return std::nullopt;
    return daysSinceYear1(*year, *month, *day) * kMSecsPerDay + timeOfDay;
}

qint64 dateToMSecs(const QDate &day)
{
    return (day.toJulianDay() - kJulianDayOfYear1) * kMSecsPerDay;
}

qint64 currentMSecs()
{
    // One reading of the clock serves both date and time, so midnight cannot fall between them.
    const QDateTime now = QDateTime::currentDateTime();
    return dateToMSecs(now.date()) + now.time().msecsSinceStartOfDay();
}

std::optional<qint64> timeOfDayMSecs(QByteArrayView field)
{
    return anyTimeOfDayMSecs(field);
}

std::optional<qint64> timeOfDayMSecs(QStringView field)
{
    return anyTimeOfDayMSecs(field);
}

QString dayPrefix(const QDate &day)
{
    QString prefix;
    prefix.reserve(9);
    appendTwoDigits(prefix, day.day());
    prefix += u'.';
    appendTwoDigits(prefix, day.month());
    prefix += u'.';
    appendTwoDigits(prefix, day.year() % 100);
    prefix += u' ';
    return prefix;
}

template <typename Char>
Char *writeDecimal(Char *out, quint64 value, int minDigits)
{
    if (minDigits == 2 && value < 100) { // the parts of every time text
        out[0] = Char('0' + value / 10);
        out[1] = Char('0' + value % 10);
        return out + 2;
    }
    // The largest quint64 has 20 digits. They come out lowest first and are copied back reversed;
    // the do loop runs once even for 0, which is written as "0".
    Char reversed[20];
    int digits = 0;
    do {
        reversed[digits++] = Char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (; minDigits > digits; --minDigits)
        *out++ = Char('0');
    while (digits > 0)
        *out++ = reversed[--digits];
    return out;
}

// The template's body is in this file, so the types other files link against are instantiated
// here.
template char *writeDecimal(char *, quint64, int);
template char16_t *writeDecimal(char16_t *, quint64, int);

// Expects seconds from 0 to 86399: hours are not wrapped at 24, and a negative value would turn
// huge in the unsigned casts. 3723 gives "01:02:03".
char *writeClock(char *out, qint64 seconds)
{
    out = writeDecimal(out, quint64(seconds / 3600), 2);
    *out++ = ':';
    out = writeDecimal(out, quint64(seconds % 3600 / 60), 2);
    *out++ = ':';
    return writeDecimal(out, quint64(seconds % 60), 2);
}

char *writeDateTime(char *out, qint64 msecs)
{
    const qint64 day = floorDivide(msecs, kMSecsPerDay);
    const CivilDay civil = civilDay(day);
    // Never negative, as the day was rounded down; milliseconds are dropped, not rounded.
    const qint64 seconds = (msecs - day * kMSecsPerDay) / kMSecsPerSecond;
    out = writeDecimal(out, quint64(civil.day), 2);
    *out++ = '.';
    out = writeDecimal(out, quint64(civil.month), 2);
    *out++ = '.';
    out = writeDecimal(out, quint64(civil.year % 100), 2);
    *out++ = ' ';
    return writeClock(out, seconds);
}

char *writeDate(char *out, qint64 msecs)
{
    const CivilDay civil = civilDay(floorDivide(msecs, kMSecsPerDay));
    out = writeDecimal(out, quint64(civil.day), 2);
    *out++ = '.';
    out = writeDecimal(out, quint64(civil.month), 2);
    *out++ = '.';
    return writeDecimal(out, quint64(civil.year), 4);
}

char *writeSpan(char *out, quint64 seconds)
{
    const quint64 days = seconds / kSecondsPerDay;
    out = writeDecimal(out, days, 2);
    // The -1 leaves out the literal's terminating zero. 90061 seconds are 1 day and 3661 seconds,
    // written as "01 дн. 01:01:01".
    out = std::copy(std::begin(kDaysUnit), std::end(kDaysUnit) - 1, out);
    return writeClock(out, qint64(seconds - days * kSecondsPerDay));
}
