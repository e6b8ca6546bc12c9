// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assemblyreport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class JournalTable;

// The journal as CSV: the titles, then data rows, as ";"-separated lines each
// ended by CR LF, in code page 1251. A cell holding ";", a double quote, CR
// or LF is quoted with inner quotes doubled. Cells are written in the bytes
// the table holds them in; characters outside the code page become "?".

// One line of any cells in that form, CR LF included.
QByteArray csvLine(const QStringList &cells);

// The given data rows (row numbers of the table, in the order to write them)
// under titles, as a view shows them. Reports rows written of rows to
// control and polls its cancel between rows: empty when cancelled.
QByteArray journalCsvBytes(const JournalTable &table, const QStringList &titles, const QVector<int> &rows,
                           const AssemblyControl &control = {});
// The given data rows under the table's own titles (row 0).
QByteArray journalCsvBytes(const JournalTable &table, const QVector<int> &rows);
// Every shown data row, in the table's order.
QByteArray journalCsvBytes(const JournalTable &table);

// Writes journalCsvBytes to path, replacing a file there whole. Throws
// CardError naming the file and the system's reason when it cannot be
// written; an older file of that name is then left as it was.
void saveJournalCsv(const JournalTable &table, const QVector<int> &rows, const QString &path);
void saveJournalCsv(const JournalTable &table, const QString &path);
