// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalcsv.h"

#include "cp1251.h"
#include "journaltable.h"
#include "savefile.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

constexpr int kRowsBetweenPolls = 4096;
constexpr char kSeparator = ';';
constexpr char kQuote = '"';
constexpr char kLineEnd[] = "\r\n";
constexpr int kLineExtra = JournalTable::kColumns - 1 + 2; // separators and CR LF

// Bytes that make a cell go between quotes.
const std::array<bool, 256> kQuoted = [] {
    std::array<bool, 256> quoted{};
    for (const char c : {kSeparator, kQuote, '\r', '\n'})
        quoted[uchar(c)] = true;
    return quoted;
}();

void appendCell(QByteArray &out, QByteArrayView cell)
{
    const bool quoted = std::any_of(cell.begin(), cell.end(), [](char c) { return kQuoted[uchar(c)]; });
    if (!quoted) {
        out.append(cell);
        return;
    }
    out.append(kQuote);
    for (const char c : cell) {
        if (c == kQuote)
            out.append(kQuote);
        out.append(c);
    }
    out.append(kQuote);
}

// One line of count cells, cellBytes(i) giving the bytes of cell i.
template <typename CellBytes>
void appendLine(QByteArray &out, qsizetype count, CellBytes &&cellBytes)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            out.append(kSeparator);
        appendCell(out, cellBytes(i));
    }
    out.append(kLineEnd);
}

// The same with cellText(i) giving the text of cell i, encoded here.
template <typename CellText>
void appendTextLine(QByteArray &out, qsizetype count, CellText &&cellText)
{
    QByteArray encoded;
    appendLine(out, count, [&](qsizetype i) {
        encoded = Cp1251::encode(cellText(i));
        return QByteArrayView(encoded);
    });
}

void appendTableRow(QByteArray &out, const JournalTable &table, int row)
{
    constexpr int kColumns = JournalTable::kColumns;
    const JournalTable::StoredRow stored = table.storedRow(row);
    if (!stored.written())
        appendLine(out, kColumns, [](qsizetype) { return QByteArrayView(); });
    else if (stored.bytes)
        appendLine(out, kColumns, [&](qsizetype column) { return stored.narrowCell(int(column)); });
    else // a row with text outside the code page
        appendTextLine(out, kColumns, [&](qsizetype column) { return stored.wideCell(int(column)); });
}

qsizetype expectedSize(const JournalTable &table, const QVector<int> &rows)
{
    qsizetype size = 0;
    for (const int row : rows) {
        const JournalTable::StoredRow stored = table.storedRow(row);
        size += (stored.written() ? stored.size() : 0) + kLineExtra;
    }
    return size;
}

QStringList tableTitles(const JournalTable &table)
{
    QStringList titles;
    for (int column = 0; column < JournalTable::kColumns; ++column)
        titles << table.cell(0, column);
    return titles;
}

} // namespace

QByteArray csvLine(const QStringList &cells)
{
    QByteArray out;
    appendTextLine(out, cells.size(), [&](qsizetype i) { return QStringView(cells[i]); });
    return out;
}

QByteArray journalCsvBytes(const JournalTable &table, const QStringList &titles, const QVector<int> &rows,
                           const AssemblyControl &control)
{
    QByteArray out;
    out.reserve(expectedSize(table, rows) + kLineExtra);
    appendTextLine(out, JournalTable::kColumns, [&](qsizetype column) { return titles.value(column); });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i % kRowsBetweenPolls == 0 && i > 0) {
            if (control.isCancelled && control.isCancelled())
                return QByteArray();
            if (control.progress)
                control.progress(int(i), int(rows.size()));
        }
        appendTableRow(out, table, rows[i]);
    }
    return out;
}

QByteArray journalCsvBytes(const JournalTable &table, const QVector<int> &rows)
{
    return journalCsvBytes(table, tableTitles(table), rows);
}

QByteArray journalCsvBytes(const JournalTable &table)
{
    QVector<int> rows(table.dataRowCount());
    std::iota(rows.begin(), rows.end(), 1);
    return journalCsvBytes(table, rows);
}

void saveJournalCsv(const JournalTable &table, const QVector<int> &rows, const QString &path)
{
    replaceFile(path, journalCsvBytes(table, rows));
}

void saveJournalCsv(const JournalTable &table, const QString &path)
{
    replaceFile(path, journalCsvBytes(table));
}
