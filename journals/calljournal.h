// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assemblyreport.h"

#include <QDate>
#include <QStringList>
#include <QVector>

class DurationCache;
class JournalTable;
struct LogDay;

extern const QStringList kCallTitles;
// The columns of kCallTitles, as numbers.
namespace CallColumn {
enum : int { Time, Direction, Address, Channel, Ack, Length, Conc, ConcCh, File };
}
extern const QString kOutgoingCall; // the direction column
extern const QString kIncomingCall;

// Clears table and fills it with the PGS calls logged from first to
// last, each with its recording's duration. A call or an acknowledgement
// whose time does not read back is skipped and listed in the report; so are
// the acknowledgements of a skipped call, up to the next call, marked as such.
// Errors as buildEventJournal.
AssemblyReport buildCallJournal(const QDate &first, const QDate &last, JournalTable &table,
                                const AssemblyControl &control = {});
// The same, the durations read through cache when there is one (calldurations.h).
AssemblyReport buildCallJournalCached(const QDate &first, const QDate &last, JournalTable &table,
                                      DurationCache *cache, const AssemblyControl &control = {});

// The same from the logs alone, opening no recording: the duration column
// stays empty, for readRecordingDurations to fill in afterwards.
AssemblyReport buildCallRows(const QDate &first, const QDate &last, JournalTable &table,
                             const AssemblyControl &control = {});

// The rows from logs already in memory (setLogDay), as buildCallRows: no
// recording is opened.
AssemblyReport assembleCallJournal(const QVector<LogDay> &days, JournalTable &table);
