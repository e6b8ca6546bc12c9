#pragma once

#include "assemblyreport.h"

#include <QDate>
#include <QStringList>

class JournalTable;

extern const QStringList kEventTitles;

// Clears table and fills it with the events logged from FirstDate to LastDate,
// pairing each start with its end through an index of open rows. A line whose
// time does not read back is skipped (neither opening, closing nor
// acknowledging a row) and listed in the report. A log that cannot be read
// throws CardError; the rows written stay and the row count keeps its old value.
AssemblyReport BuildEventJournal(const QDate &FirstDate, const QDate &LastDate, JournalTable &table,
                                 const AssemblyControl &control = {});

// The duration column's text ("dd дн. hh:mm:ss") of the span between two
// times in milliseconds, in either order: the assembly's SetDuration.
QString DurationText(qint64 T1, qint64 T2);
