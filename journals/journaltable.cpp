// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaltable.h"

#include "cp1251.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <new>

namespace {

constexpr int kColumns = JournalTable::kColumns;
constexpr int kTypicalRowBytes = 256;

// Uninitialised: every byte handed out is written before it is read.
std::unique_ptr<std::byte[]> newChunk(size_t bytes)
{
    return std::unique_ptr<std::byte[]>(new std::byte[bytes]);
}

// Writes text to out, one byte a character; false when a character has no
// byte of its own.
bool writeNarrow(QStringView text, char *out)
{
    return Cp1251::encodeExact(text, out);
}

bool writeNarrow(QByteArrayView text, char *out)
{
    std::copy(text.begin(), text.end(), out);
    return true;
}

// An edit's text as the cells of a row rewritten whole take it; decoded
// into store where it needs decoding.
QStringView editedText(QStringView text, QString &)
{
    return text;
}

QStringView editedText(QByteArrayView text, QString &store)
{
    store = Cp1251::decode(text.data(), text.size());
    return store;
}

template <typename Cells>
quint32 totalSize(const Cells &cells)
{
    quint32 total = 0;
    for (const auto &text : cells)
        total += quint32(text.size());
    return total;
}

// Edits go to a row at all only when each names a column.
template <typename Edit>
bool validEdits(int row, std::initializer_list<Edit> edits)
{
    return row >= 0 && std::all_of(edits.begin(), edits.end(), [](const Edit &edit) {
        return edit.column >= 0 && edit.column < kColumns;
    });
}

} // namespace

// The head of a row's block; the cells' characters follow it, one after
// another, with room for `capacity` characters so that a cell can grow in place.
struct JournalTable::Row
{
    quint32 end[kColumns]; // where each cell ends, in characters
    quint32 capacity;      // characters the block holds
    bool wide;             // characters are UTF-16 units when set, code page 1251 bytes otherwise

    quint32 start(int column) const { return column == 0 ? 0 : end[column - 1]; }
    quint32 size(int column) const { return end[column] - start(column); }
    quint32 total() const { return end[kColumns - 1]; }
    char *bytes() { return reinterpret_cast<char *>(this + 1); }
    char16_t *units() { return reinterpret_cast<char16_t *>(this + 1); }
    const char *bytes() const { return reinterpret_cast<const char *>(this + 1); }
    const QChar *chars() const { return reinterpret_cast<const QChar *>(this + 1); }

    // Lays the cells out one after another, their characters not yet written.
    template <typename Cells>
    void setEnds(const Cells &cells)
    {
        quint32 at = 0;
        for (int c = 0; c < kColumns; ++c) {
            at += quint32(cells[c].size());
            end[c] = at;
        }
    }

    template <typename Cells>
    bool writeNarrowCells(const Cells &cells)
    {
        for (int c = 0; c < kColumns; ++c) {
            if (!writeNarrow(cells[c], bytes() + start(c)))
                return false;
        }
        return true;
    }

    void copyWide(const RowCells &cells)
    {
        for (int c = 0; c < kColumns; ++c) {
            if (!cells[c].isEmpty())
                std::memcpy(units() + start(c), cells[c].utf16(), cells[c].size() * sizeof(char16_t));
        }
    }

    // The cell's text, or its first limit characters when it is longer.
    QString text(int column, qsizetype limit) const
    {
        const qsizetype length = qMin<qsizetype>(size(column), limit);
        if (wide)
            return QString(chars() + start(column), length);
        return Cp1251::decode(bytes() + start(column), length);
    }
};

JournalTable::JournalTable(JournalTable &&other) noexcept
{
    *this = std::move(other);
}

JournalTable &JournalTable::operator=(JournalTable &&other) noexcept
{
    if (this == &other)
        return *this;
    m_rows = std::move(other.m_rows);
    m_chunks = std::move(other.m_chunks);
    m_chunkFree = other.m_chunkFree;
    m_next = other.m_next;
    m_chunkBytes = other.m_chunkBytes;
    m_rowCount = other.m_rowCount;
    other.clear();
    return *this;
}

void JournalTable::clear()
{
    m_rows = std::vector<Row *>();
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_chunkFree = 0;
    m_next = nullptr;
    m_chunkBytes = 0;
}

int JournalTable::rowCount() const
{
    return m_rowCount;
}

int JournalTable::dataRowCount() const
{
    return std::max(m_rowCount - 1, 0);
}

void JournalTable::setRowCount(int count)
{
    m_rowCount = count;
}

QString JournalTable::cell(int row, int column) const
{
    return cellHead(row, column, std::numeric_limits<qsizetype>::max());
}

QString JournalTable::cellHead(int row, int column, qsizetype limit) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || !m_rows[row] || column < 0 || column >= kColumns)
        return QString();
    return m_rows[row]->text(column, limit);
}

void JournalTable::readCell(int row, int column, QString &text) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || !m_rows[row] || column < 0 || column >= kColumns) {
        text.resize(0);
        return;
    }
    const Row &r = *m_rows[row];
    text.resize(r.size(column));
    if (r.wide)
        std::copy_n(r.chars() + r.start(column), r.size(column), text.data());
    else
        Cp1251::decodeTo(r.bytes() + r.start(column), r.size(column), reinterpret_cast<char16_t *>(text.data()));
}

void JournalTable::readColumn(int column, const std::function<void(int, const QString &)> &onCell) const
{
    // Rows grouped by the chunk that holds them, chunks in address order.
    std::vector<const std::byte *> starts;
    starts.reserve(m_chunks.size());
    for (const auto &chunk : m_chunks)
        starts.push_back(chunk.get());
    std::sort(starts.begin(), starts.end());
    const auto chunkOf = [&starts](const Row *row) {
        const auto *at = reinterpret_cast<const std::byte *>(row);
        return int(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
    };
    std::vector<int> rowsBefore(starts.size() + 1, 0);
    std::vector<int> byChunk;
    std::vector<int> rowsOfChunk(m_rowCount > 1 ? m_rowCount - 1 : 0);
    QString text;
    for (int row = 1; row < m_rowCount; ++row) {
        const Row *r = size_t(row) < m_rows.size() ? m_rows[row] : nullptr;
        if (!r || column < 0 || column >= kColumns) {
            onCell(row, QString());
            rowsOfChunk[row - 1] = -1;
            continue;
        }
        rowsOfChunk[row - 1] = chunkOf(r);
        ++rowsBefore[rowsOfChunk[row - 1] + 1];
    }
    std::partial_sum(rowsBefore.begin(), rowsBefore.end(), rowsBefore.begin());
    byChunk.resize(rowsBefore.back());
    for (int row = 1; row < m_rowCount; ++row) {
        if (rowsOfChunk[row - 1] >= 0)
            byChunk[rowsBefore[rowsOfChunk[row - 1]]++] = row;
    }
    for (const int row : byChunk) {
        readCell(row, column, text);
        onCell(row, text);
    }
}

JournalTable::Row *&JournalTable::slotFor(int row)
{
    if (size_t(row) >= m_rows.size())
        m_rows.resize(row + 1, nullptr);
    return m_rows[row];
}

// A fresh block from the newest chunk; a row left behind by a larger copy of
// itself keeps its bytes until the table is cleared. The ends are for the
// caller to write.
JournalTable::Row *JournalTable::allocate(quint32 capacity, bool wide)
{
    const size_t unit = wide ? sizeof(char16_t) : 1;
    const size_t bytes = (sizeof(Row) + capacity * unit + alignof(Row) - 1) / alignof(Row) * alignof(Row);
    // Shared chunks grow with the table: while it is small, a row of some tens
    // of kilobytes is larger than the next shared chunk would be, and takes a
    // chunk of its own as a larger one does.
    const size_t sharedBytes = std::clamp(size_t(m_chunkBytes), kFirstChunkBytes, kChunkBytes);
    std::byte *at = nullptr;
    if (bytes > std::min(kOwnChunkBytes, sharedBytes)) {
        m_chunks.push_back(newChunk(bytes));
        m_chunkBytes += qint64(bytes);
        at = m_chunks.back().get();
    } else {
        if (bytes > m_chunkFree) {
            m_chunks.push_back(newChunk(sharedBytes));
            m_chunkBytes += qint64(sharedBytes);
            m_next = m_chunks.back().get();
            m_chunkFree = sharedBytes;
        }
        at = m_next;
        m_next += bytes;
        m_chunkFree -= bytes;
    }
    Row *row = new (at) Row;
    row->capacity = capacity;
    row->wide = wide;
    return row;
}

// A narrow block for total characters: old itself when it has room.
JournalTable::Row *JournalTable::narrowBlock(Row *old, quint32 total, quint32 reserve)
{
    return old && !old->wide && old->capacity >= total ? old : allocate(total + reserve, false);
}

// The block holding cells: old itself when it has room, narrow when the code
// page holds every character.
JournalTable::Row *JournalTable::pack(Row *old, const RowCells &cells, quint32 reserve)
{
    const quint32 total = totalSize(cells);
    Row *row = narrowBlock(old, total, reserve);
    row->setEnds(cells);
    if (row->writeNarrowCells(cells))
        return row;
    row = old && old->wide && old->capacity >= total ? old : allocate(total + reserve, true);
    row->setEnds(cells);
    row->copyWide(cells);
    return row;
}

// Rewrites a narrow row with the edited cells in one pass, in place when its
// room allows; false when the row or a text is not narrow or the edits are not
// in rising column order, the row then unchanged.
template <typename Edit>
bool JournalTable::editNarrow(Row *&row, std::initializer_list<Edit> edits)
{
    if (row->wide)
        return false;
    qint64 total = row->total();
    int lastColumn = -1;
    for (const Edit &edit : edits) {
        if (edit.column <= lastColumn)
            return false;
        lastColumn = edit.column;
        total += edit.text.size() - qint64(row->size(edit.column));
    }
    QVarLengthArray<char, kTypicalRowBytes> payload(total);
    char *out = payload.data();
    quint32 from = 0; // the old characters copied so far
    for (const Edit &edit : edits) {
        const quint32 start = row->start(edit.column);
        out = std::copy(row->bytes() + from, row->bytes() + start, out);
        if (!writeNarrow(edit.text, out))
            return false;
        out += edit.text.size();
        from = row->end[edit.column];
    }
    std::copy(row->bytes() + from, row->bytes() + row->total(), out);

    Row *target = quint32(total) > row->capacity ? allocate(quint32(total), false) : row;
    qint64 shift = 0;
    quint32 oldStart = 0;
    const Edit *edit = edits.begin();
    for (int c = 0; c < kColumns; ++c) {
        const quint32 oldEnd = row->end[c]; // read before target, maybe row, moves it
        if (edit != edits.end() && edit->column == c) {
            shift += edit->text.size() - qint64(oldEnd - oldStart);
            ++edit;
        }
        target->end[c] = quint32(oldEnd + shift);
        oldStart = oldEnd;
    }
    row = target;
    std::copy(payload.begin(), payload.end(), row->bytes());
    return true;
}

void JournalTable::setCell(int row, int column, const QString &text)
{
    setCells(row, {{column, text}});
}

void JournalTable::setCells(int row, std::initializer_list<CellEdit> edits)
{
    editCells(row, edits);
}

void JournalTable::setCellBytes(int row, std::initializer_list<ByteEdit> edits)
{
    editCells(row, edits);
}

// In place where a narrow row allows; otherwise (a wide row, a text outside
// code page 1251, edits out of order) the row is rewritten whole.
template <typename Edit>
void JournalTable::editCells(int row, std::initializer_list<Edit> edits)
{
    if (!validEdits(row, edits))
        return;
    Row *&block = slotFor(row);
    if (block && editNarrow(block, edits))
        return;
    std::array<QString, kColumns> texts;
    RowCells cells;
    for (int c = 0; c < kColumns; ++c) {
        texts[c] = cell(row, c);
        cells[c] = texts[c];
    }
    for (const Edit &edit : edits)
        cells[edit.column] = editedText(edit.text, texts[edit.column]);
    block = pack(nullptr, cells, 0);
}

void JournalTable::setRow(int row, const RowCells &cells, int reserve)
{
    if (row < 0)
        return;
    Row *&block = slotFor(row);
    block = pack(block, cells, quint32(std::max(reserve, 0)));
}

void JournalTable::setRowBytes(int row, const RowBytes &cells, int reserve)
{
    if (row < 0)
        return;
    Row *&block = slotFor(row);
    block = narrowBlock(block, totalSize(cells), quint32(std::max(reserve, 0)));
    block->setEnds(cells);
    block->writeNarrowCells(cells);
}

void JournalTable::setTitles(const QStringList &titles)
{
    RowCells cells;
    for (int c = 0; c < kColumns && c < titles.size(); ++c)
        cells[c] = titles[c];
    setRow(0, cells);
}

void JournalTable::reorderRows(const QVector<int> &order)
{
    if (order.isEmpty())
        return;
    slotFor(int(order.size()));
    std::vector<Row *> moved;
    moved.reserve(order.size());
    for (const int from : order)
        moved.push_back(m_rows[from]);
    std::copy(moved.begin(), moved.end(), m_rows.begin() + 1);
}

qint64 JournalTable::storageBytes() const
{
    return qint64(m_rows.capacity() * sizeof(Row *)) + m_chunkBytes;
}

bool JournalTable::hasDataRows() const
{
    return m_rows.size() > 1 && std::any_of(m_rows.begin() + 1, m_rows.end(), [](const Row *row) { return row; });
}

JournalTable::StoredRow JournalTable::storedRow(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size() || !m_rows[row])
        return {};
    const Row *r = m_rows[row];
    if (r->wide)
        return {nullptr, reinterpret_cast<const char16_t *>(r->chars()), r->end};
    return {r->bytes(), nullptr, r->end};
}
