// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalcsv.h"

#include "card/cp1251.h"
#include "journals/cellformat.h"
#include "journals/journal.h"
#include "journaltime.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// Turns chosen journal rows into CSV bytes in two passes: the first adds up the expected size so
// the output buffer is reserved once, the second writes the title line and then each row. Row
// cells are formatted straight to bytes, while titles and free-standing lines are encoded from
// strings first; both go through the same line and cell writers, so quoting is alike. The sizes
// worked out in the first pass have to follow the cell formats, but only the reservation depends
// on them.
constexpr int kRowsBetweenPolls = 4096;
constexpr char kSeparator = ';';
constexpr char kQuote = '"';
constexpr char kLineEnd[] = "\r\n";
constexpr int kColumns = Journal::kColumns;
// Eight separators between nine cells and two bytes of line end: 10 for each line.
constexpr int kLineExtra = kColumns - 1 + 2; // separators and CR LF

// Bytes that make a cell go between quotes.
const std::array<bool, 256> kQuoted = [] {
    std::array<bool, 256> quoted{};
    for (const char c : {kSeparator, kQuote, '\r', '\n'})
        quoted[uchar(c)] = true;
    return quoted;
}();

void appendCell(QByteArray &out, QByteArrayView cell)
{
    // The cast to uchar keeps the index in 0..255: Cyrillic bytes lie above 127 and would be
    // negative where char is signed.
    const bool quoted = std::any_of(cell.begin(), cell.end(), [](char c) { return kQuoted[uchar(c)]; });
    if (!quoted) {
        out.append(cell);
        return;
    }
    out.append(kQuote);
    for (const char c : cell) {
        // A cell a"b comes out as "a""b".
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
    // Declared outside the lambda because the view it returns points into these bytes until
    // appendCell has copied them.
    QByteArray encoded;
    appendLine(out, count, [&](qsizetype i) {
        encoded = Cp1251::encode(cellText(i));
        return QByteArrayView(encoded);
    });
}

int digitsOf(quint64 value)
{
    // Starts at 1 so that 0 counts as one digit.
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// The bytes of a cell's text, as CellFormat writes it, without writing it.
qsizetype cellSize(const JournalCell &cell, const JournalTexts &texts)
{
    using Kind = JournalCell::Kind;
    const quint64 value = quint64(cell.value);
    // Tested before the value is used: a recording of unknown length has the value -1, which as
    // unsigned would count as a huge number.
    if (cell.kind == Kind::Text || cell.text != JournalTexts::kEmpty)
        return texts.bytes(cell.text).size();
    switch (cell.kind) {
    case Kind::DateTime:
        return kDateTimeChars;
    case Kind::Date:
        return kDateChars;
    case Kind::Seconds:
        return digitsOf(value);
    case Kind::Span:
        return std::max(digitsOf(value / kSecondsPerDay), 2) + kSpanClockChars;
    case Kind::Length:
        // The minutes, then a colon and two digits: 125 seconds show as "2:05", 1 + 3 = 4 bytes.
        return digitsOf(value / 60) + 3;
    default:
        return 0;
    }
}

// Room for the lines of rows, quotes aside.
qsizetype expectedSize(const Journal &journal, const QVector<int> &rows)
{
    qsizetype size = 0;
    for (const int row : rows) {
        size += kLineExtra;
        for (const JournalCell &cell : journal.cells(row))
            size += cellSize(cell, journal.texts());
    }
    return size;
}

void appendJournalRow(QByteArray &out, const Journal &journal, CellFormat &format, int row)
{
    const Journal::RowCells cells = journal.cells(row);
    appendLine(out, kColumns, [&](qsizetype column) { return format.bytes(cells[size_t(column)]); });
}

} // namespace

QByteArray csvLine(const QStringList &cells)
{
    QByteArray out;
    appendTextLine(out, cells.size(), [&](qsizetype i) { return QStringView(cells[i]); });
    return out;
}

QByteArray journalCsvBytes(const Journal &journal, const QStringList &titles, const QVector<int> &rows,
                           const AssemblyControl &control)
{
    QByteArray out;
    out.reserve(expectedSize(journal, rows) + titles.join(QString()).size() + kLineExtra);
    CellFormat format(journal.texts());
    // A missing title gives an empty string, so a short list still makes nine cells.
    appendTextLine(out, kColumns, [&](qsizetype column) { return titles.value(column); });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // First true at row 4096, with rows 0 to 4095 already written, so i is the count done.
        if (i % kRowsBetweenPolls == 0 && i > 0) {
            if (control.isCancelled && control.isCancelled())
                return QByteArray();
            if (control.progress)
                control.progress(int(i), int(rows.size()));
        }
        appendJournalRow(out, journal, format, rows[i]);
    }
    return out;
}

QByteArray journalCsvBytes(const Journal &journal, const QStringList &titles)
{
    QVector<int> rows(std::max(journal.rowCount(), 1)); // an empty journal: its grid's one empty row
    std::iota(rows.begin(), rows.end(), 0);
    return journalCsvBytes(journal, titles, rows);
}
