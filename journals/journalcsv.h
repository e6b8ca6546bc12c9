// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/assemblyreport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class Journal;

// The journal as CSV: the titles, then rows, as ";"-separated lines each
// ended by CR LF, in code page 1251. A cell holding ";", a double quote, CR
// or LF is quoted with inner quotes doubled. Cells are written as the grid
// shows them (CellFormat), in the bytes the journal keeps its texts in;
// characters of the titles outside the code page become "?".

// One line of any cells in that form, CR LF included.
QByteArray csvLine(const QStringList &cells);

// The given rows (row numbers of the journal, in the order to write them)
// under titles, as a view shows them; a row number the journal does not
// have is written as an empty row, as the grid shows one. Reports rows
// written of rows to control and polls its cancel between rows: empty when
// cancelled.
QByteArray journalCsvBytes(const Journal &journal, const QStringList &titles, const QVector<int> &rows,
                           const AssemblyControl &control = {});
// Every row in the journal's order under titles, as a refreshed page shows
// the journal: a journal without rows as the one empty row of its grid.
QByteArray journalCsvBytes(const Journal &journal, const QStringList &titles);
