// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"

#include <QDate>
#include <QString>

#include <optional>

// The names of the telephone's daily logs, "yy-mm-dd.log" in the card folder,
// and the days they span. A name that does not read as a date is part of
// normal flow (tryLogNameToDate gives nothing); logNameToDate throws
// CardError for callers that were promised a log name.

// ".log", the suffix of every log file (matched without regard to case).
extern const QString kLogSuffix;

// The file name the telephone gives the log of day.
QString logFileName(const QDate &day);

// True for a day a log name can spell: the years 2000 to 2099.
bool isLogDay(const QDate &day);

// The day of a log name without its suffix, with or without its folder.
// Throws CardError naming the text when it does not read as a date of the
// years 2000 to 2099.
QDate logNameToDate(const QString &name);
// The same, giving nothing instead of throwing.
std::optional<QDate> tryLogNameToDate(const QString &name);

struct DateInterval
{
    QDate first;
    QDate last;
};

// First and last day of card's log files; nothing when no log counts.
// Names that do not read as dates of 2015 to 2099 are skipped, and so is what
// is not a plain file (a FIFO, a device).
std::optional<DateInterval> logSpan(const Card &card);

// The interval the journal pages preset: the span of the logs, or today
// alone when there are none.
DateInterval presetInterval(const Card &card);
