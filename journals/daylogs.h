// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>
#include <QVector>

#include "card/cardpath.h"
#include "journals/assemblyreport.h"

#include <cstring>
#include <optional>

// One daily log being read: its bytes up to the first NUL, code page 1251,
// one byte a character. The assemblies cut its lines into fields in place
// and keep the texts they need from there, decoding nothing.
struct LogDay
{
    QDate date;
    QString path;          // the file, for messages
    QByteArray prefix;     // "dd.mm.yy " of its records' time texts
    qint64 midnight = 0;   // the day's start on the journal scale
    QByteArray bytes;
};

// A day log of the card folder: its day and its path, spelled as the card spells it.
struct LogDayFile
{
    QDate date;
    CardPath path;
};

// The day logs from first to last, in date order, from one listing of the card
// folder: the cost follows the logs, not the calendar. Only names of the form
// "yy-mm-dd.log" (any case; years 2000 to 2099) that are files count.
QVector<LogDayFile> listLogDays(const Card &card, const QDate &first, const QDate &last);

// The telephone writes a few megabytes a day at most: a log past this is
// damaged, and is never loaded.
constexpr qint64 kMaxLogBytes = 64 * 1024 * 1024;

// Loads one day log whole into day (its text up to the first NUL). Throws
// CardError when the file cannot be read or its text is longer than
// kMaxLogBytes.
void loadLogDay(const LogDayFile &file, LogDay &day);
// The same for a log already in memory, text its bytes (its text ends at its
// first NUL).
void setLogDay(const LogDayFile &file, const QByteArray &text, LogDay &day);

// Loads file into day as loadLogDay does. A log gone since it was listed
// (removed, or replaced by something that is no file) or too long gives the
// reason, for the day to be left out; any other failure throws, as does a
// card that is gone.
FileFailure loadDayOf(const LogDayFile &file, LogDay &day);

// The time of a record of day whose time field is field: the day's midnight
// for an empty field, else the field read as "h:m" or "h:m:s"; nothing when
// it does not read so. The field as the log's bytes, or decoded.
std::optional<qint64> recordTime(const LogDay &day, QByteArrayView field);
std::optional<qint64> recordTime(const LogDay &day, QStringView field);

// Calls onLine(QByteArrayView) for each line of a log's bytes, by the rules
// of splitLines (cardlines.h): a line ends at CR, LF or CR LF, a last line
// without an end still counts. The views live as long as bytes. The line
// ends are found with memchr, the next LF kept until passed, so that a log
// ending its lines in CR alone is not searched to its end for every line.
template <typename OnLine>
void forEachLogLine(QByteArrayView bytes, OnLine &&onLine)
{
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    const char *lineFeed = nullptr; // the first LF from at, or end; null until looked for
    while (at < end) {
        if (!lineFeed || lineFeed < at) {
            lineFeed = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)));
            if (!lineFeed)
                lineFeed = end;
        }
        const auto *carriageReturn = static_cast<const char *>(std::memchr(at, '\r', size_t(lineFeed - at)));
        const char *lineEnd = carriageReturn ? carriageReturn : lineFeed;
        onLine(QByteArrayView(at, lineEnd - at));
        if (lineEnd == end)
            return;
        at = lineEnd + 1;
        if (carriageReturn && at == lineFeed)
            ++at; // CR LF: one end
    }
}

// A journal assembly as the reading of the logs feeds it: one line at a
// time, its rows going into its journal. A line it cannot use it skips,
// having changed nothing, and says why; the reading lists it in the report.
class LineAssembly
{
public:
    virtual ~LineAssembly() = default;
    virtual std::optional<SkipReason> handle(const LogDay &day, QByteArrayView line) = 0;
};

// One journal of runAssemblies: its assembly, and what the reading found.
struct AssemblyJob
{
    LineAssembly *assembly = nullptr;
    AssemblyReport report;
};

// Runs journal assemblies over one reading of the logs from first to last,
// feeding every line of the logs to each assembly in turn, one day's text
// held at a time. A line an assembly skips is listed in its report; a day
// log removed meanwhile or too long (loadDayOf) is left out of every job and
// listed in each report, as a day without a log. A card folder that is gone,
// or a log that cannot be read, is an error (CardError): the rows written
// stay. A cancelled run stops between lines. The progress counts each day
// once, whatever the number of jobs.
void runAssemblies(const Card &card, const QDate &first, const QDate &last, QVector<AssemblyJob> &jobs,
                   const AssemblyControl &control);

// runAssemblies over logs already in memory (setLogDay), in the order given,
// without looking at a card folder.
void assembleDays(const QVector<LogDay> &days, QVector<AssemblyJob> &jobs);

// runAssemblies, or assembleDays, of one assembly.
AssemblyReport runAssembly(const Card &card, const QDate &first, const QDate &last, LineAssembly &assembly,
                           const AssemblyControl &control);
AssemblyReport assembleLogDays(const QVector<LogDay> &days, LineAssembly &assembly);
