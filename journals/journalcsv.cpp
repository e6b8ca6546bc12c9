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

// One line of nine cells given as bytes.
template <typename CellBytes>
void appendLine(QByteArray &out, CellBytes &&cellBytes)
{
    for (int column = 0; column < JournalTable::kColumns; ++column) {
        if (column > 0)
            out.append(kSeparator);
        appendCell(out, cellBytes(column));
    }
    out.append(kLineEnd);
}

void appendTableRow(QByteArray &out, const JournalTable &table, int row)
{
    const JournalTable::StoredRow stored = table.storedRow(row);
    if (!stored.written()) {
        appendLine(out, [](int) { return QByteArrayView(); });
        return;
    }
    if (stored.bytes) {
        appendLine(out, [&](int column) {
            const quint32 start = stored.start(column);
            return QByteArrayView(stored.bytes + start, stored.ends[column] - start);
        });
        return;
    }
    QByteArray encoded; // a row with text outside the code page
    appendLine(out, [&](int column) {
        const quint32 start = stored.start(column);
        encoded = Cp1251::encode(QStringView(stored.units + start, stored.ends[column] - start));
        return QByteArrayView(encoded);
    });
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

QByteArray CsvLine(const QStringList &cells)
{
    QByteArray out;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.append(kSeparator);
        appendCell(out, Cp1251::encode(cells[i]));
    }
    out.append(kLineEnd);
    return out;
}

QByteArray JournalCsvBytes(const JournalTable &table, const QStringList &titles, const QVector<int> &rows,
                           const AssemblyControl &control)
{
    QByteArray out;
    out.reserve(expectedSize(table, rows) + kLineExtra);
    std::array<QByteArray, JournalTable::kColumns> titleBytes;
    for (int column = 0; column < JournalTable::kColumns; ++column)
        titleBytes[column] = Cp1251::encode(titles.value(column));
    appendLine(out, [&](int column) { return QByteArrayView(titleBytes[column]); });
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

QByteArray JournalCsvBytes(const JournalTable &table, const QVector<int> &rows)
{
    return JournalCsvBytes(table, tableTitles(table), rows);
}

QByteArray JournalCsvBytes(const JournalTable &table)
{
    QVector<int> rows(std::max(0, table.rowCount() - 1));
    std::iota(rows.begin(), rows.end(), 1);
    return JournalCsvBytes(table, rows);
}

void SaveJournalCsv(const JournalTable &table, const QVector<int> &rows, const QString &path)
{
    ReplaceFile(path, JournalCsvBytes(table, rows));
}

void SaveJournalCsv(const JournalTable &table, const QString &path)
{
    ReplaceFile(path, JournalCsvBytes(table));
}
