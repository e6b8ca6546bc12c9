#pragma once

#include <QDate>
#include <QStringList>

class JournalTable;

extern const QStringList kEventTitles;

// Clears table and fills it with the events logged from FirstDate to LastDate,
// pairing each start with its end through an index of open rows. A time that
// does not read back throws CardError naming the day file and the text; the
// rows written stay and the row count keeps its old value.
void BuildEventJournal(const QDate &FirstDate, const QDate &LastDate, JournalTable &table);

// The duration column's text ("dd дн. hh:mm:ss") of the span between two
// times in milliseconds, in either order: the assembly's SetDuration.
QString DurationText(qint64 T1, qint64 T2);
