// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assemblyreport.h"

#include <QDate>
#include <QStringList>
#include <QVector>

#include <vector>

class JournalTable;
struct LogDay;

extern const QStringList kEventTitles;
// The columns of kEventTitles, as numbers.
namespace EventColumn {
enum : int { Start, End, Address, Channel, Ack, Duration, Conc, ConcCh, Note };
}
// The address column of rows that are no sensor's, and the note of a row
// whose event started before the interval.
extern const QString kSystemAddress;       // switch-on, clock change
extern const QString kConcentratorAddress; // concentrator fault
extern const QString kStartedEarlierNote;

// Clears table and fills it with the events logged from first to last,
// pairing each start with its end through an index of open rows. A line whose
// time does not read back is skipped (neither opening, closing nor
// acknowledging a row) and listed in the report. A log that cannot be read
// throws CardError; the rows written stay and the row count keeps its old value.
AssemblyReport buildEventJournal(const QDate &first, const QDate &last, JournalTable &table,
                                 const AssemblyControl &control = {});
// The same over logs already in memory (setLogDay), from first.
AssemblyReport assembleEventJournal(const QVector<LogDay> &days, const QDate &first, JournalTable &table);

// The same, also giving one flag a row (by row number as written, row 0 the
// titles): whether an acknowledgement reached the row. Its delay column
// cannot tell: "0" stands both for none and for one within the first second.
// A sort of the table leaves the flags on the old row numbers.
AssemblyReport buildEventJournalWithAcks(const QDate &first, const QDate &last, JournalTable &table,
                                         std::vector<bool> &acknowledged, const AssemblyControl &control = {});

// The duration column's text ("dd дн. hh:mm:ss") of the span between two
// times in milliseconds, in either order, as the assembly writes it.
QString durationText(qint64 from, qint64 to);
