// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// The rows of a journal, in blocks of kBlockRows: a journal of a card's whole
// history has hundreds of thousands, and blocks grow without copying the rows
// already written (a vector's doubling would hold the old rows and twice
// their room at once). A block's room is left as the allocator gives it
// until a row is written there: clearing it first would write every byte
// twice. A copy copies the rows. Rows are plain values (trivially copied and
// destroyed).
template <typename Row>
class RowStore
{
    static_assert(std::is_trivially_copyable_v<Row> && std::is_trivially_destructible_v<Row>);

public:
    static constexpr int kBlockShift = 12;
    static constexpr int kBlockRows = 1 << kBlockShift;

    RowStore() = default;
    RowStore(RowStore &&) noexcept = default;
    RowStore &operator=(RowStore &&) noexcept = default;
    RowStore(const RowStore &other) : m_count(other.m_count)
    {
        for (size_t block = 0; block < other.m_blocks.size(); ++block) {
            m_blocks.push_back(newBlock());
            const int rows = std::min(kBlockRows, m_count - int(block) * kBlockRows);
            std::memcpy(m_blocks.back().get(), other.m_blocks[block].get(), size_t(rows) * sizeof(Row));
        }
    }
    RowStore &operator=(const RowStore &) = delete;

    int size() const { return m_count; }
    const Row &operator[](int row) const { return rowsOf(m_blocks[size_t(row >> kBlockShift)])[row & (kBlockRows - 1)]; }
    Row &operator[](int row) { return rowsOf(m_blocks[size_t(row >> kBlockShift)])[row & (kBlockRows - 1)]; }

    // Gives the new row's number.
    int append(const Row &row)
    {
        if (m_count == int(m_blocks.size()) * kBlockRows)
            m_blocks.push_back(newBlock());
        new (m_blocks.back().get() + size_t(m_count & (kBlockRows - 1)) * sizeof(Row)) Row(row);
        return m_count++;
    }

    qint64 storageBytes() const
    {
        return qint64(m_blocks.size()) * kBlockRows * qint64(sizeof(Row))
            + qint64(m_blocks.capacity() * sizeof(Block));
    }

private:
    using Block = std::unique_ptr<std::byte[]>;

    // Room for kBlockRows rows, suitably aligned (new gives any type's).
    static Block newBlock() { return Block(new std::byte[size_t(kBlockRows) * sizeof(Row)]); }
    static Row *rowsOf(const Block &block) { return std::launder(reinterpret_cast<Row *>(block.get())); }

    std::vector<Block> m_blocks;
    int m_count = 0;
};
