// SPDX-License-Identifier: GPL-3.0-or-later
// Both journal assemblies over two fuzzed day logs in memory (the input split
// at its first NUL), then, on one of the two journals, a sort by one column
// one way or both, a search and the CSV export. No line may stop an
// assembly; no row may be lost by a sort, and a search must find exactly the
// rows where QString finds its text.
#include "calljournal.h"
#include "daylogs.h"
#include "eventjournal.h"
#include "cp1251.h"
#include "journalcsv.h"
#include "journalfilter.h"
#include "journalsort.h"
#include "journaltable.h"

#include <cstdlib>

namespace {

// The table's rows as a multiset: a sum of the rows' hashes, which no
// reordering changes and a lost or altered row does.
size_t rowsFingerprint(const JournalTable &table)
{
    size_t sum = 0;
    QString cell;
    for (int r = 1; r < table.rowCount(); ++r) {
        size_t row = 0;
        for (int c = 0; c < JournalTable::kColumns; ++c) {
            table.readCell(r, c, cell);
            row = qHash(cell, row * 31 + size_t(c));
        }
        sum += row;
    }
    return sum;
}

void search(const JournalTable &table, const QString &text)
{
    QVector<int> expected;
    QString cell;
    for (int r = 1; r < table.rowCount(); ++r) {
        for (int c = 0; c < JournalTable::kColumns; ++c) {
            table.readCell(r, c, cell);
            if (cell.contains(text, Qt::CaseInsensitive)) {
                expected.append(r);
                break;
            }
        }
    }
    JournalFilter filter;
    filter.text = text;
    if (filterRows(table, filter) != expected)
        std::abort();
}

// The input's last byte picks the journal, the column and the direction, so
// that every column of both journals gets its sorts each way over the run
// while an input costs one sort.
void exercise(JournalTable &table, const QStringList &titles, const QByteArray &input)
{
    if (!input.isEmpty())
        search(table, Cp1251::decode(input.left(1 + int(uchar(input[0])) % 3)));
    const int pick = input.isEmpty() ? 0 : int(uchar(input.back()));
    const size_t before = rowsFingerprint(table);
    const int column = pick / 4 % JournalTable::kColumns;
    sortByTitle(table, column, titles);
    if (pick & 2)
        sortByTitle(table, column, titles); // the other way
    if (rowsFingerprint(table) != before)
        std::abort();
    journalCsvBytes(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> texts = input.split('\0'); // each log's text ends at its first NUL

    const QDate from(2015, 1, 5);
    QVector<LogDay> days(2);
    setLogDay(LogDayFile{from, QStringLiteral("15-01-05.log")}, texts.value(0), days[0]);
    setLogDay(LogDayFile{from.addDays(1), QStringLiteral("15-01-06.log")}, texts.value(1), days[1]);
    JournalTable events;
    JournalTable calls;
    assembleEventJournal(days, from, events);
    assembleCallJournal(days, calls);
    const bool onCalls = !input.isEmpty() && (uchar(input.back()) & 1);
    exercise(onCalls ? calls : events, onCalls ? kCallTitles : kEventTitles, input);
    return 0;
}
