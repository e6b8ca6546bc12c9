// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

// The rows of a journal, in blocks of kBlockRows: a journal of a card's whole
// history has hundreds of thousands, and blocks grow without copying the rows
// already written (a vector's doubling would hold the old rows and twice
// their room at once). A copy copies the rows.
template <typename Row>
class RowStore
{
public:
    static constexpr int kBlockShift = 12;
    static constexpr int kBlockRows = 1 << kBlockShift;

    RowStore() = default;
    RowStore(RowStore &&) noexcept = default;
    RowStore &operator=(RowStore &&) noexcept = default;
    RowStore(const RowStore &other) : m_count(other.m_count)
    {
        for (const auto &block : other.m_blocks) {
            m_blocks.push_back(std::make_unique<Row[]>(kBlockRows));
            std::copy(block.get(), block.get() + kBlockRows, m_blocks.back().get());
        }
    }
    RowStore &operator=(const RowStore &) = delete;

    int size() const { return m_count; }
    const Row &operator[](int row) const { return m_blocks[row >> kBlockShift][row & (kBlockRows - 1)]; }
    Row &operator[](int row) { return m_blocks[row >> kBlockShift][row & (kBlockRows - 1)]; }

    // Gives the new row's number.
    int append(const Row &row)
    {
        if (m_count == int(m_blocks.size()) * kBlockRows)
            m_blocks.push_back(std::make_unique<Row[]>(kBlockRows));
        (*this)[m_count] = row;
        return m_count++;
    }

    qint64 storageBytes() const
    {
        return qint64(m_blocks.size()) * kBlockRows * qint64(sizeof(Row))
            + qint64(m_blocks.capacity() * sizeof(std::unique_ptr<Row[]>));
    }

private:
    std::vector<std::unique_ptr<Row[]>> m_blocks;
    int m_count = 0;
};
