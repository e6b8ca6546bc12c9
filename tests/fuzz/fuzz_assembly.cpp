// SPDX-License-Identifier: GPL-3.0-or-later
// Both journal assemblies over two fuzzed day files (the input split at its
// first NUL), then a sort by every column both ways, a search and the CSV
// export. Errors must be clean; no row may be lost by a sort, and a search
// must find exactly the rows where QString finds its text.
#include "calljournal.h"
#include "carderror.h"
#include "eventjournal.h"
#include "fuzzfile.h"
#include "cp1251.h"
#include "journalcsv.h"
#include "journalfilter.h"
#include "journalsort.h"
#include "journaltable.h"

#include <algorithm>
#include <cstdlib>

namespace {

QStringList rows(const JournalTable &table)
{
    QStringList all;
    for (int r = 1; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < JournalTable::kColumns; ++c)
            cells.append(table.cell(r, c));
        all.append(cells.join(QChar(u'\x1f')));
    }
    std::sort(all.begin(), all.end());
    return all;
}

void search(const JournalTable &table, const QString &text)
{
    QVector<int> expected;
    for (int r = 1; r < table.rowCount(); ++r) {
        for (int c = 0; c < JournalTable::kColumns; ++c) {
            if (table.cell(r, c).contains(text, Qt::CaseInsensitive)) {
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

void exercise(JournalTable &table, const QStringList &titles, const QByteArray &input)
{
    if (!input.isEmpty())
        search(table, Cp1251::decode(input.left(1 + int(uchar(input[0])) % 3)));
    const QStringList before = rows(table);
    for (int column = 0; column < JournalTable::kColumns; ++column) {
        sortByTitle(table, column, titles);
        sortByTitle(table, column, titles);
        if (rows(table) != before)
            std::abort();
    }
    saveJournalCsv(table, FuzzCard::instance().dir() + QStringLiteral("export.csv"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzCard &card = FuzzCard::instance();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    const QByteArray first = cut < 0 ? input : input.left(cut);
    const QByteArray second = cut < 0 ? QByteArray() : input.mid(cut + 1);
    card.write(QStringLiteral("15-01-05.log"), reinterpret_cast<const uint8_t *>(first.constData()), size_t(first.size()));
    card.write(QStringLiteral("15-01-06.log"), reinterpret_cast<const uint8_t *>(second.constData()), size_t(second.size()));
    card.write(QStringLiteral("a.wav"), data, std::min<size_t>(size, 64));

    const QDate from(2015, 1, 5);
    const QDate to(2015, 1, 6);
    JournalTable events;
    JournalTable calls;
    try {
        buildEventJournal(from, to, events);
        exercise(events, kEventTitles, input);
    } catch (const CardError &) {
    }
    try {
        buildCallJournal(from, to, calls);
        exercise(calls, kCallTitles, input);
    } catch (const CardError &) {
    }
    return 0;
}
