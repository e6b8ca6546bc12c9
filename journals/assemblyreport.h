// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVector>

#include <functional>

// What a journal assembly tells besides its table, and how a caller running it
// off the interface thread follows and stops it.

// Why an assembly skipped a log line: its own time does not read as a time,
// or it acknowledges a call that was skipped for its time.
enum class SkipReason : quint8 { TimeUnread, AckOfSkippedCall };

// A log line whose record could not be used: it was skipped and the
// assembly went on.
struct SkippedLine
{
    QString file; // the day log's path
    int line = 0; // from 1, counting lines as the log reader splits them
    QString text;
    QString reason; // why besides its own time, as the listing names it; empty for that
};

struct AssemblyReport
{
    static constexpr int kListed = 1000; // skipped lines kept whole; the rest are only counted

    int skippedCount = 0;
    QVector<SkippedLine> skipped; // the first kListed of them, in log order
    // Day logs that could not be read and were left out whole: line 0, the
    // text saying why.
    QVector<SkippedLine> skippedDays;
    bool cancelled = false; // stopped by the caller; the table is incomplete then

    void skip(const QString &file, int line, QByteArrayView text, SkipReason reason);
    void skipDay(const QString &file, const QString &reason);
    bool skippedAny() const { return skippedCount > 0 || !skippedDays.isEmpty(); }
};

struct AssemblyControl
{
    // After each day read: the days read so far and the days with a log in the
    // interval. Called on the assembly's own thread.
    std::function<void(int days, int total)> progress;
    // Polled between days and every few thousand lines; true stops the assembly.
    std::function<bool()> isCancelled;
};

// The one message of an assembly that skipped lines: the day logs left out
// and why, then how many lines, and for the first `listed` the day log, the
// line number and the line's text. Empty when nothing was skipped.
QString skippedLinesMessage(const AssemblyReport &report, int listed = 10);

// One line of that listing: "<file name>, строка <n>: <text>", and " (<reason>)"
// when the line has one; for a day log left out "<file name>: <reason>".
QString skippedLineText(const SkippedLine &line);
