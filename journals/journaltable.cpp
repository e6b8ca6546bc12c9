#include "journaltable.h"

#include "cp1251.h"

#include <cstring>

namespace {

constexpr int kColumns = JournalTable::kColumns;

// The head of a row's block; the cells' characters follow it, one after another.
struct Header
{
    quint32 end[kColumns]; // where each cell ends, in characters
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

std::unique_ptr<char[]> newBlock(const Header &h)
{
    const size_t unit = h.wide ? 2 : 1;
    std::unique_ptr<char[]> block(new char[sizeof h + h.end[kColumns - 1] * unit]);
    std::memcpy(block.get(), &h, sizeof h);
    return block;
}

Header headerForCells(const JournalTable::RowCells &cells, bool wide)
{
    Header h{};
    quint32 end = 0;
    for (int c = 0; c < kColumns; ++c) {
        end += quint32(cells[c].size());
        h.end[c] = end;
    }
    h.wide = wide;
    return h;
}

// The row block holding cells: narrow when the code page holds every character.
std::unique_ptr<char[]> packRow(const JournalTable::RowCells &cells)
{
    Header h = headerForCells(cells, false);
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

QString cellOf(const char *block, int column)
{
    const Header h = headerOf(block);
    const quint32 start = startOf(h, column);
    const quint32 size = h.end[column] - start;
    const char *payload = block + sizeof h;
    if (h.wide)
        return QString(reinterpret_cast<const QChar *>(payload) + start, size);
    return Cp1251::decode(payload + start, size);
}

// The narrow block of block with column replaced by text, or nothing when
// either holds a character outside the code page.
std::unique_ptr<char[]> spliceNarrow(const char *block, int column, QStringView text)
{
    const Header old = headerOf(block);
    if (old.wide)
        return nullptr;
    Header h = old;
    const qint64 delta = text.size() - qint64(old.end[column] - startOf(old, column));
    for (int c = column; c < kColumns; ++c)
        h.end[c] = quint32(old.end[c] + delta);
    auto spliced = newBlock(h);
    const char *from = block + sizeof old;
    char *to = spliced.get() + sizeof h;
    std::memcpy(to, from, startOf(old, column));
    if (!Cp1251::encodeExact(text, to + startOf(h, column)))
        return nullptr;
    std::memcpy(to + h.end[column], from + old.end[column], old.end[kColumns - 1] - old.end[column]);
    return spliced;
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
    if (row < 0 || size_t(row) >= m_rows.size() || !m_rows[row] || column < 0 || column >= kColumns)
        return QString();
    return cellOf(m_rows[row].get(), column);
}

JournalTable::Block &JournalTable::blockFor(int row)
{
    if (size_t(row) >= m_rows.size())
        m_rows.resize(row + 1);
    return m_rows[row];
}

void JournalTable::setCell(int row, int column, const QString &text)
{
    if (row < 0 || column < 0 || column >= kColumns)
        return;
    Block &block = blockFor(row);
    if (block) {
        if (auto spliced = spliceNarrow(block.get(), column, text)) {
            block = std::move(spliced);
            return;
        }
    }
    std::array<QString, kColumns> texts;
    RowCells cells;
    for (int c = 0; c < kColumns; ++c) {
        texts[c] = c == column ? text : cell(row, c);
        cells[c] = texts[c];
    }
    block = packRow(cells);
}

void JournalTable::setRow(int row, const RowCells &cells)
{
    if (row >= 0)
        blockFor(row) = packRow(cells);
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
        bytes += sizeof h + h.end[kColumns - 1] * (h.wide ? 2 : 1);
    }
    return bytes;
}
