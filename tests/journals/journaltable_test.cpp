// SPDX-License-Identifier: GPL-3.0-or-later
#include "journaltable.h"

#include "cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr int kColumns = JournalTable::kColumns;
using Cells = std::array<QString, kColumns>;

// Nine cells of size characters in all, each of its own character so that a
// cell read from the wrong place shows: within code page 1251 or outside it.
Cells cellsOfSize(qsizetype size, bool wide)
{
    Cells cells;
    for (int c = 0; c < kColumns; ++c) {
        const qsizetype share = size / kColumns + (c < size % kColumns ? 1 : 0);
        cells[c] = QString(share, QChar(char16_t((wide ? u'日' : u'а') + c)));
    }
    return cells;
}

std::array<QByteArray, kColumns> encoded(const Cells &cells)
{
    std::array<QByteArray, kColumns> bytes;
    std::transform(cells.begin(), cells.end(), bytes.begin(), [](const QString &text) { return Cp1251::encode(text); });
    return bytes;
}

// The ways a row is written whole or grows, each taking the cells of one row.
struct RowWrite
{
    const char *name;
    bool narrowOnly; // takes code page 1251 bytes
    void (*write)(JournalTable &table, int row, const Cells &cells);
};

const RowWrite kRowWrites[] = {
    {"setRow", false,
     [](JournalTable &table, int row, const Cells &cells) {
         JournalTable::RowCells views;
         std::copy(cells.begin(), cells.end(), views.begin());
         table.setRow(row, views);
     }},
    {"setRowBytes", true,
     [](JournalTable &table, int row, const Cells &cells) {
         const std::array<QByteArray, kColumns> bytes = encoded(cells);
         JournalTable::RowBytes views;
         std::copy(bytes.begin(), bytes.end(), views.begin());
         table.setRowBytes(row, views);
     }},
    {"setCells", false,
     [](JournalTable &table, int row, const Cells &cells) {
         table.setCells(row, {{0, cells[0]}, {1, cells[1]}, {2, cells[2]}, {3, cells[3]}, {4, cells[4]},
                              {5, cells[5]}, {6, cells[6]}, {7, cells[7]}, {8, cells[8]}});
     }},
    {"setCellBytes", true,
     [](JournalTable &table, int row, const Cells &cells) {
         const std::array<QByteArray, kColumns> b = encoded(cells);
         table.setCellBytes(row, {{0, b[0]}, {1, b[1]}, {2, b[2]}, {3, b[3]}, {4, b[4]}, {5, b[5]}, {6, b[6]},
                                  {7, b[7]}, {8, b[8]}});
     }},
    {"setCell one cell after another", false,
     [](JournalTable &table, int row, const Cells &cells) {
         for (int c = 0; c < kColumns; ++c)
             table.setCell(row, c, cells[c]);
     }},
};

// Compared without printing: the cells run to megabytes.
bool readsBack(const JournalTable &table, int row, const Cells &cells)
{
    for (int c = 0; c < kColumns; ++c) {
        if (table.cell(row, c) != cells[c])
            return false;
    }
    return true;
}

} // namespace

TEST(JournalTable, CellsKeepAnyTextThroughEdits)
{
    JournalTable table;
    EXPECT_EQ(table.cell(5, 5), "");
    table.setRow(3, {u"а", u"", u"Адрес №5", u"x"});
    table.setCell(3, 1, "18.01.15 10:00:00");
    table.setCell(3, 8, "*");
    table.setCell(3, 2, "");
    EXPECT_EQ(table.cell(3, 0), "а");
    EXPECT_EQ(table.cell(3, 1), "18.01.15 10:00:00");
    EXPECT_EQ(table.cell(3, 2), "");
    EXPECT_EQ(table.cell(3, 3), "x");
    EXPECT_EQ(table.cell(3, 8), "*");

    // Text outside code page 1251 widens the row and stays intact.
    const QString wide = QString::fromUtf8("日本 \xF0\x9F\x98\x80 ü");
    table.setCell(3, 4, wide);
    table.setCell(3, 5, "дн.");
    EXPECT_EQ(table.cell(3, 4), wide);
    EXPECT_EQ(table.cell(3, 5), "дн.");
    EXPECT_EQ(table.cell(3, 1), "18.01.15 10:00:00");
    EXPECT_EQ(table.cell(3, 9), "");
    EXPECT_EQ(table.cell(-1, 0), "");

    const int count = table.rowCount();
    table.clear();
    EXPECT_EQ(table.cell(3, 0), "");
    EXPECT_EQ(table.rowCount(), count);
}

TEST(JournalTable, CellHeadsOfNarrowAndWideRows)
{
    JournalTable table;
    table.setRow(1, {u"Подъезд", u"x"});
    table.setRow(2, {u"日本語テキスト", u"x"});
    EXPECT_EQ(table.cellHead(1, 0, 3), "Под");
    EXPECT_EQ(table.cellHead(2, 0, 3), "日本語");
    EXPECT_EQ(table.cellHead(1, 0, 100), "Подъезд");
    EXPECT_EQ(table.cellHead(1, 1, 0), "");
    EXPECT_EQ(table.cellHead(7, 0, 3), "");
}

TEST(JournalTable, ReorderMovesWholeRowsAndKeepsTitles)
{
    JournalTable table;
    table.setTitles({"t0", "t1"});
    table.setCell(1, 0, "a");
    table.setCell(2, 1, "b");
    table.setCell(3, 0, "c");
    table.setRowCount(5); // row 4 never written
    table.reorderRows({4, 3, 1, 2});
    EXPECT_EQ(table.cell(0, 0), "t0");
    EXPECT_EQ(table.cell(1, 0), "");
    EXPECT_EQ(table.cell(2, 0), "c");
    EXPECT_EQ(table.cell(3, 0), "a");
    EXPECT_EQ(table.cell(4, 1), "b");
}

TEST(JournalTable, LargeRowsEditsAndMovesKeepEveryCell)
{
    JournalTable table;
    const QString big(200000, u'ж'); // larger than a shared chunk's share
    table.setRow(1, {u"a", big, u"c"}, 4);
    table.setRow(2, {u"d", u"e"});
    table.setCells(1, {{0, u"0123456789"}, {2, u""}, {8, u"конец"}});
    table.setCells(2, {{5, u"x"}, {1, u"y"}}); // out of order still applies both
    table.setRow(2, {u"short"}); // rewritten in its old room
    JournalTable moved(std::move(table));
    EXPECT_EQ(table.cell(1, 0), "");
    EXPECT_EQ(moved.cell(1, 0), "0123456789");
    EXPECT_EQ(moved.cell(1, 1), big);
    EXPECT_EQ(moved.cell(1, 2), "");
    EXPECT_EQ(moved.cell(1, 8), "конец");
    EXPECT_EQ(moved.cell(2, 0), "short");
    EXPECT_EQ(moved.cell(2, 1), "");
    QString text = QStringLiteral("reused");
    moved.readCell(1, 8, text);
    EXPECT_EQ(text, "конец");
    moved.readCell(7, 0, text);
    EXPECT_EQ(text, "");
    // Writing into the moved-from table starts afresh.
    table.setRow(1, {u"new"});
    EXPECT_EQ(table.cell(1, 0), "new");
    EXPECT_EQ(moved.cell(1, 0), "0123456789");
}

TEST(JournalTable, CellsGivenAsBytesReadBackDecoded)
{
    JournalTable table;
    // "Подъезд", the unassigned byte 0x98 and "№" (0xB9) as a log file holds them.
    const QByteArray address("\xCF\xEE\xE4\xFA\xE5\xE7\xE4 \x98\xB9", 10);
    table.setRowBytes(1, {"18.01.15 10:00:00", {}, address, "x"}, 4);
    EXPECT_EQ(table.cell(1, 2), QString::fromUtf8("Подъезд \xC2\x98№"));
    table.setCellBytes(1, {{1, "18.01.15 10:05:00"}, {5, "\xE4\xED."}});
    EXPECT_EQ(table.cell(1, 1), "18.01.15 10:05:00");
    EXPECT_EQ(table.cell(1, 5), "дн.");
    EXPECT_EQ(table.cell(1, 3), "x");

    // A wide row takes byte edits in any order, and bytes rewrite it narrow.
    table.setRow(2, {u"日本", u"a"});
    table.setCellBytes(2, {{4, "\xC6"}, {1, "b"}});
    EXPECT_EQ(table.cell(2, 0), "日本");
    EXPECT_EQ(table.cell(2, 1), "b");
    EXPECT_EQ(table.cell(2, 4), "Ж");
    table.setRowBytes(2, {"c"});
    EXPECT_EQ(table.cell(2, 0), "c");
    EXPECT_EQ(table.cell(2, 1), "");
    table.setCellBytes(2, {{9, "ignored"}});
    EXPECT_EQ(table.cell(2, 0), "c");
}

TEST(JournalTable, RowsOfEverySizeAroundTheStorageBoundsReadBack)
{
    // More than a block's head (the nine cell ends, the capacity, the flag):
    // sizes from a bound less this up to the bound reach it with the head
    // added, whatever its size. Blocks are whole 32-bit words, as their ends
    // are: a size every word reaches each block size on the way.
    constexpr qsizetype kHeadRoom = 64;
    constexpr qsizetype kWord = 4;
    for (const bool wide : {false, true}) {
        const qsizetype unit = wide ? 2 : 1;
        std::set<qsizetype> sizes = {1, qsizetype(2) << 20};
        for (const size_t bound : {JournalTable::kFirstChunkBytes, JournalTable::kOwnChunkBytes}) {
            const qsizetype b = qsizetype(bound);
            for (qsizetype size = (b - kHeadRoom) / unit; size <= (b + kWord) / unit; size += kWord / unit)
                sizes.insert(size);
            sizes.insert({b - 1, b, b + 1});
        }
        for (const RowWrite &route : kRowWrites) {
            if (wide && route.narrowOnly)
                continue;
            SCOPED_TRACE(std::string(route.name) + (wide ? ", wide" : ", narrow"));
            JournalTable earlier; // every size, one after another
            int row = 1;
            for (const qsizetype size : sizes) {
                const Cells cells = cellsOfSize(size, wide);
                JournalTable fresh;
                route.write(fresh, 1, cells);
                EXPECT_TRUE(readsBack(fresh, 1, cells)) << "a fresh table's row of " << size << " characters";
                route.write(earlier, row++, cells);
            }
            row = 1;
            for (const qsizetype size : sizes)
                EXPECT_TRUE(readsBack(earlier, row++, cellsOfSize(size, wide))) << "a row of " << size << " characters";
        }
    }
}

// A narrow row keeps the room it was written with for cells that grow later,
// and an edit is put together on the stack up to a typical row's size: edits
// of every size up to a few typical rows, each on a row written afresh with
// and without room, keep every cell, and stay in place while the room holds.
TEST(JournalTable, EditsOfEverySizeAroundARowsRoomReadBack)
{
    constexpr int kRoom = 14;
    const Cells written = cellsOfSize(100, false);
    const QString end = QStringLiteral("конец");
    const QByteArray endBytes = Cp1251::encode(end);
    for (const int room : {0, kRoom}) {
        for (qsizetype size = 0; size <= 600; ++size) {
            SCOPED_TRACE(testing::Message() << "room " << room << ", column 4 of " << size << " characters");
            Cells cells = written;
            cells[4] = QString(size, u'ф');
            const QByteArray bytes = Cp1251::encode(cells[4]);
            for (const bool asBytes : {false, true}) {
                JournalTable table;
                JournalTable::RowCells views;
                std::copy(written.begin(), written.end(), views.begin());
                table.setRow(1, views, room);
                const char *before = table.storedRow(1).bytes;
                if (asBytes)
                    table.setCellBytes(1, {{4, bytes}, {8, endBytes}});
                else
                    table.setCells(1, {{4, cells[4]}, {8, end}});
                cells[8] = end;
                EXPECT_TRUE(readsBack(table, 1, cells));
                const qsizetype grown = size + end.size() - written[4].size() - written[8].size();
                EXPECT_EQ(table.storedRow(1).bytes == before, grown <= room) << "grown by " << grown;
            }
        }
    }
}

// The first characters of a cell, cut at its length and one either side.
TEST(JournalTable, CellHeadsAroundTheCellsLength)
{
    JournalTable table;
    table.setRow(1, {u"Подъезд", u"x"});
    table.setRow(2, {u"日本語テキスト", u"x"});
    for (const int row : {1, 2}) {
        const QString whole = table.cell(row, 0);
        for (const qsizetype limit : {whole.size() - 1, whole.size(), whole.size() + 1})
            EXPECT_EQ(table.cellHead(row, 0, limit), whole.left(limit)) << row << " " << limit;
    }
}
