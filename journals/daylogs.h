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
#include "stringlist.h"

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

// Loads one day log whole into day (its text up to the first NUL). Throws
// CardError when the file cannot be read.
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

inline bool assemblyCancelled(const AssemblyControl &control)
{
    return control.isCancelled && control.isCancelled();
}

// Feeds every line of day to assembly. A line whose record cannot be used
// (the assembly throws CardError for it, having changed nothing) is skipped
// and listed in report. A cancel (control) stops it between lines.
template <typename Assembly>
void feedLogDay(Assembly &assembly, const LogDay &day, AssemblyReport &report, const AssemblyControl &control)
{
    // Often enough that a call journal, reading a recording's header per
    // call from a slow card, stops promptly.
    constexpr int kLinesBetweenPolls = 256;
    int number = 0;
    forEachLine(day.text, [&](QStringView line) {
        if (report.cancelled || (++number % kLinesBetweenPolls == 0 && (report.cancelled = assemblyCancelled(control))))
            return;
        try {
            assembly.handle(day, line);
        } catch (const CardError &) {
            report.skip(day.path, number, line);
        }
    });
}

// The row count an assembly leaves: its next free row, or 2 (one empty data
// row) when it wrote none.
template <typename Assembly>
void setAssembledRowCount(JournalTable &table, const Assembly &assembly)
{
    const int next = assembly.nextRow();
    table.setRowCount(next == 1 ? 2 : next);
}

// Runs one journal assembly: clears table, writes titles into row 0 and feeds
// every line of the logs from first to last to Assembly(table, first),
// one day's text held at a time (feedLogDay). The row count becomes
// setAssembledRowCount's. A card folder that is gone, or a
// log that cannot be read, is an error: the rows written stay and the row
// count keeps its old value. A cancelled assembly stops between lines.
// options go to the assembly's constructor after those two.
template <typename Assembly, typename... Options>
AssemblyReport runAssembly(const QDate &first, const QDate &last, JournalTable &table, const QStringList &titles,
                           const AssemblyControl &control, Options &&...options)
{
    checkCardDir();
    const QVector<LogDayFile> files = listLogDays(first, last);
    table.clear();
    table.setTitles(titles);
    Assembly assembly(table, first, std::forward<Options>(options)...);
    AssemblyReport report;
    LogDay day;
    for (int done = 0; done < files.size() && !(report.cancelled = assemblyCancelled(control)); ++done) {
        loadLogDay(files[done], day);
        feedLogDay(assembly, day, report, control);
        if (control.progress)
            control.progress(done + 1, int(files.size()));
    }
    setAssembledRowCount(table, assembly);
    return report;
}

// The same over logs already in memory (setLogDay), in the order given,
// without listing the card folder (a call journal still looks its
// recordings up there).
template <typename Assembly, typename... Options>
AssemblyReport assembleLogDays(const QVector<LogDay> &days, const QDate &first, JournalTable &table,
                               const QStringList &titles, Options &&...options)
{
    table.clear();
    table.setTitles(titles);
    Assembly assembly(table, first, std::forward<Options>(options)...);
    AssemblyReport report;
    for (const LogDay &day : days)
        feedLogDay(assembly, day, report, AssemblyControl{});
    setAssembledRowCount(table, assembly);
    return report;
}
