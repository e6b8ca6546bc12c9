// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/lognames.h"

#include "card/carderror.h"
#include "card/cardinteger.h"
#include "card/takefield.h"
#include "journaltext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// Turns days into log names and back, and works out from the names in a card's folder which days
// its logs cover. Parsing happens in tryLogNameToDate alone: logNameToDate adds the exception,
// logSpan skips what it refuses, and presetInterval falls back to today when logSpan finds
// nothing.
const QString kLogSuffix = QStringLiteral(".log");

namespace {

constexpr int kFirstCountedYear = 2015; // older names are the telephone's unset clock
constexpr int kFirstLogYear = 2000;      // log names count years from it, in two digits
constexpr int kLastLogYear = 2099;

} // namespace

QString logFileName(const QDate &day)
{
    // 5 March 2024 gives "24-03-05.log". The year 2100 would give "100-03-05.log", which
    // tryLogNameToDate refuses, so check isLogDay first for a day that may lie outside the range.
    return QString::asprintf("%.2d-%.2d-%.2d", day.year() - kFirstLogYear, day.month(), day.day()) + kLogSuffix;
}

bool isLogDay(const QDate &day)
{
    return day.year() >= kFirstLogYear && day.year() <= kLastLogYear;
}

std::optional<QDate> tryLogNameToDate(const QString &name)
{
    QString rest = QFileInfo(name).fileName();
    const auto year = parseCardInteger(takeField(rest, QStringLiteral("-")));
    const auto month = parseCardInteger(takeField(rest, QStringLiteral("-")));
    const auto day = parseCardInteger(rest);
    // The telephone writes two-digit years: 2000 to 2099.
    if (!year || !month || !day || *year < 0 || *year > kLastLogYear - kFirstLogYear)
        return std::nullopt;
    // The numbers may still name no real day: "23-02-29" gets this far and is turned away by
    // isValid().
    const QDate date(kFirstLogYear + *year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate logNameToDate(const QString &name)
{
    if (const auto date = tryLogNameToDate(name))
        return *date;
    throw CardError(JournalText::tr("Имя файла журнала \"%1\" не читается как дата").arg(name));
}

std::optional<DateInterval> logSpan(const Card &card)
{
    std::optional<DateInterval> span;
    const QStringList names =
        QDir(card.folder()).entryList({QLatin1Char('*') + kLogSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!name.contains(u'-'))
            continue;
        QString rest = name;
        const auto day = tryLogNameToDate(takeField(rest, QStringLiteral(".")));
        if (!day || day->year() < kFirstCountedYear)
            continue;
        // The first day that counts seeds both ends. Without this, std::min would start from a
        // null date, which sorts before real ones and would stay as first.
        if (!span)
            span = DateInterval{*day, *day};
        span->first = std::min(span->first, *day);
        span->last = std::max(span->last, *day);
    }
    return span;
}

DateInterval presetInterval(const Card &card)
{
    if (const auto span = logSpan(card))
        return *span;
    const QDate today = QDate::currentDate();
    return DateInterval{today, today};
}
