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

// "dd дн. hh:mm:ss" of the span between two times (milliseconds, either order).
QString DurationText(qint64 T1, qint64 T2);

// Writes the duration text of T1 .. T2 into column 5 of row ARow.
void SetDuration(JournalTable &table, int ARow, qint64 T1, qint64 T2);
