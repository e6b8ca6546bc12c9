// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVector>

class Journal;

// Sorting a journal by a click on a column title: ascending, or descending
// when the column is sorted ascending already. Blank cells first, then
// numbers (delays, durations, recording lengths, a length not known before
// every length) by value, then times by time, then texts by the user's
// collation ignoring case; a text that reads as a number or a date-time (an
// address "12", a concentrator "10") goes with the numbers or the times, as
// the grid has always ordered texts. Equal cells keep the logs' order.
// Descending reverses the whole order, blank cells last, unless fewer than
// two cells are filled. Every row is kept.

// The sort a journal is shown in: a column, -1 for the logs' own order.
struct JournalSort
{
    int column = -1;
    bool descending = false;

    // The sort a click on a column's title asks for.
    JournalSort clicked(int title) const { return {title, title == column && !descending}; }
    bool operator==(const JournalSort &other) const
    {
        return column == other.column && (column < 0 || descending == other.descending);
    }
};

// baseTitles with the sort's column's title marked " (A)" or " (D)": the
// titles as the grid shows them and the CSV writes them.
QStringList markedTitles(const QStringList &baseTitles, const JournalSort &sort);

// The rows of journal (numbers from 0) in the order of sort. Only reads the
// journal, so it may run beside others reading it.
QVector<int> sortedRows(const Journal &journal, const JournalSort &sort);
