#include "journaltable.h"

#include "cp1251.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int kColumns = JournalTable::kColumns;
constexpr int kTypicalCellBytes = 64;

// The head of a row's block; the cells' characters follow it, one after
// another, with room for `capacity` characters so that a cell can grow in place.
struct Header
{
    quint32 end[kColumns]; // where each cell ends, in characters
    quint32 capacity;      // characters the block holds
    quint32 wide;          // characters are UTF-16 units when set, code page 1251 bytes otherwise
};

Header headerOf(const char *block)
{
    Header h;
    std::memcpy(&h, block, sizeof h);
    return h;
}

quint32 startOf(const Header &h, int column)
{
    return column == 0 ? 0 : h.end[column - 1];
}

quint32 sizeOf(const Header &h, int column)
{
    return h.end[column] - startOf(h, column);
}

std::unique_ptr<char[]> newBlock(const Header &h)
{
    const size_t unit = h.wide ? 2 : 1;
    std::unique_ptr<char[]> block(new char[sizeof h + h.capacity * unit]);
    std::memcpy(block.get(), &h, sizeof h);
    return block;
}

Header headerForCells(const JournalTable::RowCells &cells, quint32 reserve, bool wide)
{
    Header h{};
    quint32 end = 0;
    for (int c = 0; c < kColumns; ++c) {
        end += quint32(cells[c].size());
        h.end[c] = end;
    }
    h.capacity = end + reserve;
    h.wide = wide;
    return h;
}

// The row block holding cells: narrow when the code page holds every character.
std::unique_ptr<char[]> packRow(const JournalTable::RowCells &cells, quint32 reserve)
{
    Header h = headerForCells(cells, reserve, false);
    auto block = newBlock(h);
    char *payload = block.get() + sizeof h;
    bool narrow = true;
    for (int c = 0; c < kColumns && narrow; ++c)
        narrow = Cp1251::encodeExact(cells[c], payload + startOf(h, c));
    if (narrow)
        return block;
    h.wide = true;
    block = newBlock(h);
    auto *units = reinterpret_cast<char16_t *>(block.get() + sizeof h);
    for (int c = 0; c < kColumns; ++c) {
        if (!cells[c].isEmpty())
            std::memcpy(units + startOf(h, c), cells[c].utf16(), cells[c].size() * 2);
    }
    return block;
}

// The cell's text, or its first limit characters when it is longer.
QString cellOf(const char *block, int column, qsizetype limit)
{
    const Header h = headerOf(block);
    const quint32 start = startOf(h, column);
    const qsizetype size = qMin<qsizetype>(sizeOf(h, column), limit);
    const char *payload = block + sizeof h;
    if (h.wide)
        return QString(reinterpret_cast<const QChar *>(payload) + start, size);
    return Cp1251::decode(payload + start, size);
}

// Replaces one cell of a narrow block, in place when the row's room allows;
// false when the block or the text is not narrow, the block then unchanged.
bool editNarrow(std::unique_ptr<char[]> &block, int column, QStringView text)
{
    Header h = headerOf(block.get());
    QVarLengthArray<char, kTypicalCellBytes> encoded(text.size());
    if (h.wide || !Cp1251::encodeExact(text, encoded.data()))
        return false;
    const quint32 start = startOf(h, column);
    const quint32 oldEnd = h.end[column];
    const quint32 total = h.end[kColumns - 1];
    const qint64 delta = text.size() - qint64(oldEnd - start);
    for (int c = column; c < kColumns; ++c)
        h.end[c] = quint32(h.end[c] + delta);
    const quint32 newTotal = h.end[kColumns - 1];
    if (newTotal > h.capacity) {
        h.capacity = newTotal;
        auto grown = newBlock(h);
        std::memcpy(grown.get() + sizeof h, block.get() + sizeof h, start);
        std::memcpy(grown.get() + sizeof h + h.end[column], block.get() + sizeof h + oldEnd, total - oldEnd);
        block = std::move(grown);
    } else {
        char *payload = block.get() + sizeof h;
        std::memmove(payload + h.end[column], payload + oldEnd, total - oldEnd);
        std::memcpy(block.get(), &h, sizeof h);
    }
    std::memcpy(block.get() + sizeof h + start, encoded.data(), text.size());
    return true;
}

} // namespace

void JournalTable::clear()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
}

int JournalTable::rowCount() const
{
    return m_rowCount;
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
    return cellOf(m_rows[row].get(), column, limit);
}

JournalTable::Block &JournalTable::blockFor(int row)
{
    if (size_t(row) >= m_rows.size())
        m_rows.resize(row + 1);
    return m_rows[row];
}

void JournalTable::setCell(int row, int column, const QString &text)
{
    setCells(row, {{column, text}});
}

void JournalTable::setCells(int row, std::initializer_list<CellEdit> edits)
{
    if (row < 0)
        return;
    for (const auto &edit : edits) {
        if (edit.column < 0 || edit.column >= kColumns)
            return;
    }
    Block &block = blockFor(row);
    if (block && std::all_of(edits.begin(), edits.end(), [&block](const CellEdit &edit) {
            return editNarrow(block, edit.column, edit.text);
        }))
        return;
    std::array<QString, kColumns> texts;
    for (int c = 0; c < kColumns; ++c)
        texts[c] = cell(row, c);
    RowCells cells;
    for (int c = 0; c < kColumns; ++c)
        cells[c] = texts[c];
    for (const auto &edit : edits)
        cells[edit.column] = edit.text;
    block = packRow(cells, 0);
}

void JournalTable::setRow(int row, const RowCells &cells, int reserve)
{
    if (row >= 0)
        blockFor(row) = packRow(cells, quint32(std::max(reserve, 0)));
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
    blockFor(int(order.size()));
    std::vector<Block> moved;
    moved.reserve(order.size());
    for (const int from : order)
        moved.push_back(std::move(m_rows[from]));
    std::move(moved.begin(), moved.end(), m_rows.begin() + 1);
}

qint64 JournalTable::storageBytes() const
{
    qint64 bytes = qint64(m_rows.capacity() * sizeof(Block));
    for (const Block &block : m_rows) {
        if (!block)
            continue;
        const Header h = headerOf(block.get());
        bytes += sizeof h + h.capacity * (h.wide ? 2 : 1);
    }
    return bytes;
}
