// SPDX-License-Identifier: GPL-3.0-or-later
// Both journal assemblies over two fuzzed day logs in memory (the input split
// at its first NUL), then, on one of the two journals, a sort by one column
// one way, a search and the CSV export. No line may stop an assembly; a sort
// must give every row once, and a search must find exactly the rows where
// QString finds its text in the cells as the grid shows them.
#include "card/cp1251.h"
#include "journals/calljournal.h"
#include "journals/cellformat.h"
#include "journals/daylogs.h"
#include "journals/eventjournal.h"
#include "journals/journalcsv.h"
#include "journals/journalfilter.h"
#include "journals/journalsort.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

void search(const Journal &journal, const QString &text)
{
    QVector<int> expected;
    CellFormat format(journal.texts());
    for (int row = 0; row < journal.rowCount(); ++row) {
        for (int column = 0; column < Journal::kColumns; ++column) {
            if (format.text(journal.cell(row, column)).contains(text, Qt::CaseInsensitive)) {
                expected.append(row);
                break;
            }
        }
    }
    JournalFilter filter;
    filter.text = text;
    if (filterRows(journal, filter) != expected)
        std::abort();
}

// The input's last byte picks the journal, the column and the direction, so
// that every column of both journals gets its sorts each way over the run
// while an input costs one sort.
void exercise(const Journal &journal, const QStringList &titles, const QByteArray &input)
{
    if (!input.isEmpty())
        search(journal, Cp1251::decode(input.left(1 + int(uchar(input[0])) % 3)));
    const int pick = input.isEmpty() ? 0 : int(uchar(input.back()));
    QVector<int> order = sortedRows(journal, {pick / 4 % Journal::kColumns, (pick & 2) != 0});
    std::sort(order.begin(), order.end());
    QVector<int> every(journal.rowCount());
    std::iota(every.begin(), every.end(), 0);
    if (order != every)
        std::abort();
    journalCsvBytes(journal, titles);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> texts = input.split('\0'); // each log's text ends at its first NUL

    const QDate from(2015, 1, 5);
    QVector<LogDay> days(2);
    setLogDay(LogDayFile{from, CardPath(QStringLiteral("15-01-05.log"))}, texts.value(0), days[0]);
    setLogDay(LogDayFile{from.addDays(1), CardPath(QStringLiteral("15-01-06.log"))}, texts.value(1), days[1]);
    EventJournal events;
    CallJournal calls;
    assembleEventJournal(days, from, events);
    assembleCallJournal(days, calls);
    const bool onCalls = !input.isEmpty() && (uchar(input.back()) & 1);
    if (onCalls)
        exercise(calls, kCallTitles, input);
    else
        exercise(events, kEventTitles, input);
    return 0;
}
