// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// The journals read the day logs into tables. As the card layer (carderror.h):
// a card folder that is gone or a log that cannot be read throws CardError; a
// line that does not parse is part of normal flow, skipped and listed in the
// assembly's report (AssemblyReport), and a recording that does not read
// shows "??:??".

// The table behind both journal grids: nine text columns, row 0 the titles,
// data rows from 1 in the order written. rowCount() is the number of rows
// shown (titles included); cells never written are empty. Rows are stored
// compactly, since a card's whole history makes hundreds of thousands: one
// block per row holding its nine cells one byte a character (code page 1251),
// or two bytes a character for a row with text outside that code page. The
// blocks are cut from large chunks the table owns, so a row costs no
// allocation of its own and reordering rows moves only pointers.
class JournalTable
{
public:
    JournalTable() = default;
    JournalTable(JournalTable &&other) noexcept; // other is left empty
    JournalTable &operator=(JournalTable &&) noexcept;

    static constexpr int kColumns = 9;
    // Where rows are stored: chunks shared by many rows, doubling from
    // kFirstChunkBytes up to kChunkBytes, so that a journal of a few rows
    // takes little memory and its chunks come from the allocator's pools
    // rather than mappings of their own (glibc maps 128 KiB and more); and a
    // chunk of its own for a row whose block is larger than kOwnChunkBytes or
    // than the next shared chunk.
    static constexpr size_t kFirstChunkBytes = size_t(16) << 10;
    static constexpr size_t kChunkBytes = size_t(1) << 20;
    static constexpr size_t kOwnChunkBytes = kChunkBytes / 8;
    using RowCells = std::array<QStringView, kColumns>;

    void clear(); // every cell empty; the row count is kept

    int rowCount() const;
    int dataRowCount() const; // the rows below the titles' row 0
    void setRowCount(int count);

    QString cell(int row, int column) const;
    // The cell's first limit characters at most, decoding no more of it: for
    // showing cells that a damaged log made megabytes long.
    QString cellHead(int row, int column, qsizetype limit) const;
    // The same into text, reusing its storage.
    void readCell(int row, int column, QString &text) const;
    // Calls onCell(row, text) once for each data row from 1 to rowCount() - 1
    // with its cell in column, in the order the rows lie in memory rather than
    // the order shown: after a sort that order jumps about, and reading a
    // whole column would wait on memory at every row.
    void readColumn(int column, const std::function<void(int, const QString &)> &onCell) const;
    void setCell(int row, int column, const QString &text); // grows the storage as needed
    // All nine cells at once, with room for reserve more characters so that
    // cells written later (an end, a delay) fit without moving the row.
    void setRow(int row, const RowCells &cells, int reserve = 0);
    // The same with the cells in code page 1251 bytes, stored as they are: for
    // texts that come from a card file, which need no encoding back.
    using RowBytes = std::array<QByteArrayView, kColumns>;
    void setRowBytes(int row, const RowBytes &cells, int reserve = 0);

    struct CellEdit
    {
        int column;
        QStringView text;
    };
    // Several cells of one row at once, in rising column order.
    void setCells(int row, std::initializer_list<CellEdit> edits);
    // The same with the texts in code page 1251 bytes.
    struct ByteEdit
    {
        int column;
        QByteArrayView text; // code page 1251
    };
    void setCellBytes(int row, std::initializer_list<ByteEdit> edits);

    void setTitles(const QStringList &titles); // row 0

    // Puts the data rows in the given order: order[i] is the old row shown at
    // row i + 1; order must be a permutation of 1 .. order.size().
    void reorderRows(const QVector<int> &order);

    // Bytes held for the cells, for measuring the table against its logs.
    qint64 storageBytes() const;

    // True when some data row was written; an empty journal's one data row
    // and the rows shown before the first assembly never were.
    bool hasDataRows() const;

    // A row as stored, for scans over every row (search, export) that would
    // otherwise decode each cell: its nine cells one after another, in code
    // page 1251 bytes or, for a row with text outside it, in UTF-16. Points
    // into the table, valid until the row is written again.
    struct StoredRow
    {
        const char *bytes = nullptr;     // a narrow row's characters
        const char16_t *units = nullptr; // a wide row's characters
        const quint32 *ends = nullptr;   // where each cell ends; null for a row never written

        bool written() const { return ends != nullptr; }
        quint32 start(int column) const { return column == 0 ? 0 : ends[column - 1]; }
        quint32 size() const { return ends[kColumns - 1]; } // all nine cells
        // A cell of a narrow row, and of a wide one.
        QByteArrayView narrowCell(int column) const { return {bytes + start(column), cellSize(column)}; }
        QStringView wideCell(int column) const { return {units + start(column), cellSize(column)}; }
        qsizetype cellSize(int column) const { return ends[column] - start(column); }
    };
    StoredRow storedRow(int row) const;

private:
    struct Row; // a row's block: where each cell ends, then the characters

    Row *&slotFor(int row); // grows the row list to hold row
    Row *allocate(quint32 capacity, bool wide);
    Row *narrowBlock(Row *old, quint32 total, quint32 reserve);
    Row *pack(Row *old, const RowCells &cells, quint32 reserve);
    template <typename Edit>
    bool editNarrow(Row *&row, std::initializer_list<Edit> edits);
    template <typename Edit>
    void editCells(int row, std::initializer_list<Edit> edits); // setCells and setCellBytes

    std::vector<Row *> m_rows; // null for rows never written
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    size_t m_chunkFree = 0; // bytes left at the end of the newest chunk
    std::byte *m_next = nullptr;
    qint64 m_chunkBytes = 0;
    int m_rowCount = 2;
};
