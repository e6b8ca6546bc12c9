#pragma once

#include <QDate>
#include <QStringList>

class JournalTable;

extern const QStringList kCallTitles;

// Clears table and fills it with the PGS calls logged from FirstDate to
// LastDate, each with its recording's duration. Errors as BuildEventJournal.
void BuildCallJournal(const QDate &FirstDate, const QDate &LastDate, JournalTable &table);
