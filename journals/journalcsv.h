#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class JournalTable;

// The journal as CSV: the titles, then data rows, as ";"-separated lines each
// ended by CR LF, in code page 1251. A cell holding ";", a double quote, CR
// or LF is quoted with inner quotes doubled.

// One line of any table in that form, CR LF included (not yet encoded).
QString CsvLine(const QStringList &cells);

// The given data rows (row numbers of the table, in the order to write them).
QByteArray JournalCsvBytes(const JournalTable &table, const QVector<int> &rows);
// Every shown data row, in the table's order.
QByteArray JournalCsvBytes(const JournalTable &table);

// Writes JournalCsvBytes to path, replacing a file there whole. Throws
// CardError naming the file and the system's reason when it cannot be
// written; an older file of that name is then left as it was.
void SaveJournalCsv(const JournalTable &table, const QVector<int> &rows, const QString &path);
void SaveJournalCsv(const JournalTable &table, const QString &path);
