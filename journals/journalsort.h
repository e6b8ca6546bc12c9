// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVector>

class JournalTable;

// Sorting a journal by a click on a column title: ascending, or descending
// when the title already says " (A)". Blank cells first, then numbers by
// value, date-times by time, other text by the user's collation ignoring
// case; descending reverses the whole data area. Keys are parsed once per
// sort; every row is kept even for mixed columns.

// Whether a click on a column whose title reads title sorts descending.
bool sortsDescending(const QString &title);

// baseTitles with column's title marked " (A)" or " (D)".
QStringList markedTitles(const QStringList &baseTitles, int column, bool descending);

// The sort the titles are marked with: the marked column, -1 when none is.
struct TitleSort
{
    int column = -1;
    bool descending = false;
};
TitleSort titleSort(const QStringList &titles);

// The data rows of table (numbers from 1) in the order of that sort. Only
// reads the table, so it may run beside others reading it.
QVector<int> sortedRows(const JournalTable &table, int column, bool descending);

// The whole click on the table itself: titles become baseTitles with the mark
// on column, and the data rows take the sorted order. A column outside the
// nine does nothing.
void sortByTitle(JournalTable &table, int column, const QStringList &baseTitles);
