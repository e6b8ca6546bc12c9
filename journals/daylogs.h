// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>
#include <QVector>

#include "assemblyreport.h"
#include "carddir.h"
#include "carderror.h"
#include "journaltable.h"
#include "cardlines.h"

#include <functional>
#include <memory>
#include <utility>

// One daily log being read: its text up to the first NUL, both as the file's
// bytes and decoded. The code page gives one character a byte, so a field of
// the text has its bytes at the same position: rows take them from there
// rather than encoding the text back.
struct LogDay
{
    QDate date;
    QString path;   // the file, for messages
    QString prefix; // "dd.mm.yy " of its records' time texts
    QByteArray prefixBytes;
    qint64 midnight = 0; // the time the prefix reads back as
    QByteArray bytes;
    QString text;

    // The bytes of field, a view into text (or an empty view).
    QByteArrayView bytesOf(QStringView field) const
    {
        if (field.isEmpty()) // maybe a view of nothing, without a place in text
            return QByteArrayView(bytes.constData(), 0);
        return QByteArrayView(bytes.constData() + (field.data() - text.constData()), field.size());
    }
};

// A day log of the card folder: its day and its path, spelled as the card spells it.
struct LogDayFile
{
    QDate date;
    QString path;
};

// The day logs from first to last, in date order, from one listing of the card
// folder: the cost follows the logs, not the calendar. Only names of the form
// "yy-mm-dd.log" (any case; years 2000 to 2099) that are files count.
QVector<LogDayFile> listLogDays(const QDate &first, const QDate &last);

// The telephone writes a few megabytes a day at most: a log past this is
// damaged, and is never loaded.
constexpr qint64 kMaxLogBytes = 64 * 1024 * 1024;

// Loads one day log whole into day (its text up to the first NUL). Throws
// CardError when the file cannot be read or its text is longer than
// kMaxLogBytes.
void loadLogDay(const LogDayFile &file, LogDay &day);
// The same for a log already in memory: text holds its bytes up to the first NUL.
void setLogDay(const LogDayFile &file, const QByteArray &text, LogDay &day);

// The time a time text stands for; throws CardError naming the day's file
// and the text when it does not read back as a date-time.
qint64 timeTextToMSecs(const LogDay &day, QStringView text);

// The same for the time text of a record of day: timePoint, made of the day's
// prefix and the record's time field. Only the field is read, the day's part
// having been read once for the whole file.
qint64 recordTimeMSecs(const LogDay &day, QStringView timeField, QStringView timePoint);

// Sets timePoint to the time text of a record of day whose time field is
// time, reusing timePoint's storage.
void setTimePoint(QString &timePoint, const LogDay &day, QStringView time);
// The same in code page 1251 bytes, time being the field's bytes.
void setTimePoint(QByteArray &timePoint, const LogDay &day, QByteArrayView time);

// The acknowledgement column of a row not acknowledged, and the room a row
// keeps for the delay written there later.
inline const QString kNoAck = QStringLiteral("0");
constexpr int kDelayRoom = 6;

// Sets text to the whole seconds between two times, as the acknowledgement
// column shows them, reusing text's storage.
void setDelaySeconds(QString &text, qint64 from, qint64 to);

// Loads file into day as loadLogDay does. A log gone since it was listed
// (removed, or replaced by something that is no file) or too long gives the
// reason, for the day to be left out; any other failure throws, as does a
// card that is gone.
FileFailure loadDayOf(const LogDayFile &file, LogDay &day);

// What an assembly throws for a line it skips because the record it belongs
// to was skipped (the acknowledgement of a call whose time does not read):
// the report lists the line with the reason.
class SkippedWithItsRecord : public CardError
{
public:
    explicit SkippedWithItsRecord(const QString &reason) : CardError(reason) {}
};

// A journal assembly as the reading of the logs feeds it: one line at a
// time, its rows going into its table. A line it cannot use makes it throw
// CardError, having changed nothing.
class LineAssembly
{
public:
    virtual ~LineAssembly() = default;
    virtual void handle(const LogDay &day, QStringView line) = 0;
    virtual int nextRow() const = 0; // the next free row of its table
};

// One journal of runAssemblies: its table and titles, how to make its
// assembly over the table once cleared, and what the assembly reported.
struct AssemblyJob
{
    JournalTable *table = nullptr;
    QStringList titles;
    std::function<std::unique_ptr<LineAssembly>(JournalTable &)> make;
    AssemblyReport report;
};

// Runs journal assemblies over one reading of the logs from first to last:
// clears each job's table, writes its titles into row 0 and feeds every line
// of the logs to each assembly in turn, one day's text held at a time. A line
// whose record an assembly cannot use is skipped by it and listed in its
// report, with the reason of a SkippedWithItsRecord; a day log removed
// meanwhile or too long (loadDayOf) is left out of every job and listed in
// each report, as a day without a log. Each table's row count becomes its
// next free row, or 2 (one empty data row) when no row was written. A card folder that is gone, or a log
// that cannot be read, is an error: the rows written stay and the row counts
// keep their old values. A cancelled run stops between lines. The progress
// counts each day once, whatever the number of jobs.
void runAssemblies(const QDate &first, const QDate &last, QVector<AssemblyJob> &jobs, const AssemblyControl &control);

// An assembly class with handle() and nextRow() as a LineAssembly.
template <typename Assembly>
class LineAssemblyOf final : public LineAssembly
{
public:
    template <typename... Arguments>
    explicit LineAssemblyOf(Arguments &&...arguments) : m_assembly(std::forward<Arguments>(arguments)...)
    {
    }
    void handle(const LogDay &day, QStringView line) override { m_assembly.handle(day, line); }
    int nextRow() const override { return m_assembly.nextRow(); }

private:
    Assembly m_assembly;
};

// runAssemblies over logs already in memory (setLogDay), in the order given,
// without looking at the card folder.
void assembleDays(const QVector<LogDay> &days, QVector<AssemblyJob> &jobs);

// One job of table and titles whose assembly is Assembly(table, first,
// options...).
template <typename Assembly, typename... Options>
AssemblyJob assemblyJob(JournalTable &table, const QStringList &titles, const QDate &first, Options... options)
{
    return {&table, titles, [first, options...](JournalTable &target) {
                return std::make_unique<LineAssemblyOf<Assembly>>(target, first, options...);
            }, {}};
}

// runAssemblies of one journal, its assembly made as Assembly(table, first,
// options...).
template <typename Assembly, typename... Options>
AssemblyReport runAssembly(const QDate &first, const QDate &last, JournalTable &table, const QStringList &titles,
                           const AssemblyControl &control, Options... options)
{
    QVector<AssemblyJob> jobs{assemblyJob<Assembly>(table, titles, first, options...)};
    runAssemblies(first, last, jobs, control);
    return jobs[0].report;
}

// assembleDays of one journal, as runAssembly.
template <typename Assembly, typename... Options>
AssemblyReport assembleLogDays(const QVector<LogDay> &days, const QDate &first, JournalTable &table,
                               const QStringList &titles, Options... options)
{
    QVector<AssemblyJob> jobs{assemblyJob<Assembly>(table, titles, first, options...)};
    assembleDays(days, jobs);
    return jobs[0].report;
}
