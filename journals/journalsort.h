#pragma once

#include <QStringList>

class JournalTable;

// A click on column title: ascending, or descending when the title already
// says " (A)"; the titles become baseTitles with the mark on that column.
// Blank cells first, then numbers by value, date-times by time, other text by
// the user's collation ignoring case; descending reverses the whole data area.
// Keys are parsed once per sort; every row is kept even for mixed columns.
void SortByTitleClick(JournalTable &table, int column, const QStringList &baseTitles);
