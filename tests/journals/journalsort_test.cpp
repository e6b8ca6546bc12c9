// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalsort.h"

#include "eventjournal.h"
#include "journalfixture.h"
#include "journaltable.h"

#include <gtest/gtest.h>

namespace {

// A table whose column 0 holds the given texts and column 8 each row's number.
JournalTable tableOf(const QStringList &cells)
{
    JournalTable table;
    table.setTitles(kEventTitles);
    for (int i = 0; i < cells.size(); ++i) {
        table.setCell(i + 1, 0, cells[i]);
        table.setCell(i + 1, 8, QString::number(i));
    }
    table.setRowCount(int(cells.size()) + 1);
    return table;
}

QStringList Column(const JournalTable &table, int column)
{
    QStringList cells;
    for (int row = 1; row < table.rowCount(); ++row)
        cells << table.cell(row, column);
    return cells;
}

} // namespace

TEST(JournalSort, TitleClicksToggleAndMoveTheMark)
{
    JournalTable table = tableOf({"b", "a"});
    sortByTitle(table, 0, kEventTitles);
    EXPECT_EQ(table.cell(0, 0), "Дата (A)");
    sortByTitle(table, 0, kEventTitles);
    EXPECT_EQ(table.cell(0, 0), "Дата (D)");
    sortByTitle(table, 0, kEventTitles);
    EXPECT_EQ(table.cell(0, 0), "Дата (A)");
    sortByTitle(table, 2, kEventTitles);
    EXPECT_EQ(table.cell(0, 0), "Дата");
    EXPECT_EQ(table.cell(0, 2), "Адрес (A)");
    sortByTitle(table, 4, kEventTitles);
    EXPECT_EQ(table.cell(0, 4), "Ознаком.(с) (A)");
    sortByTitle(table, 9, kEventTitles);
    sortByTitle(table, -1, kEventTitles);
    EXPECT_EQ(table.cell(0, 4), "Ознаком.(с) (A)");
}

TEST(JournalSort, BlanksFirstThenByKindAndValue)
{
    const QStringList cells = {"10", "", "18.01.15 10:00:00", "2", " \t", "b", "Б", "а", "17.01.2015",
                               "-1,5", "B", "18.01.15 9:00"};
    JournalTable table = tableOf(cells);
    sortByTitle(table, 0, kEventTitles);
    const QStringList ascending = Column(table, 0);
    EXPECT_EQ(ascending.mid(0, 2), QStringList({"", " \t"}));
    EXPECT_EQ(ascending.mid(2, 3), QStringList({"-1,5", "2", "10"}));
    EXPECT_EQ(ascending.mid(5, 3), QStringList({"17.01.2015", "18.01.15 9:00", "18.01.15 10:00:00"}));
    // Text ignoring case; equal keys keep their order. Whether Latin or
    // Cyrillic comes first is the system collation's choice (wine puts
    // Cyrillic first).
    const QStringList text = ascending.mid(8);
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text.mid(text.indexOf("b"), 2), QStringList({"b", "B"}));
    // Rows move whole.
    for (int row = 1; row < table.rowCount(); ++row)
        EXPECT_EQ(table.cell(row, 0), cells[table.cell(row, 8).toInt()]);

    sortByTitle(table, 0, kEventTitles);
    QStringList reversed = ascending;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Column(table, 0), reversed);
}

TEST(JournalSort, CyrillicTextByCollationIgnoringCase)
{
    const QLocale user;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    JournalTable table = tableOf({"Ёж", "Яма", "ель", "Ад"});
    sortByTitle(table, 0, kEventTitles);
    const QStringList sorted = Column(table, 0);
    EXPECT_EQ(sorted.first(), "Ад");
    EXPECT_EQ(sorted.last(), "Яма");
    QLocale::setDefault(user);
}

TEST(JournalSort, FewerThanTwoFilledCellsAreNotReversed)
{
    JournalTable table = tableOf({"x", "", ""});
    sortByTitle(table, 0, kEventTitles);
    EXPECT_EQ(Column(table, 0), QStringList({"", "", "x"}));
    sortByTitle(table, 0, kEventTitles);
    EXPECT_EQ(Column(table, 0), QStringList({"", "", "x"}));
    EXPECT_EQ(table.cell(0, 0), "Дата (D)");
}

TEST(JournalSort, EmptyJournalKeepsItsEmptyRow)
{
    JournalTable table = tableOf({});
    table.setRowCount(2);
    sortByTitle(table, 1, kEventTitles);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(0, 1), "Дата заверш. (A)");
}

TEST(JournalSort, OpenEventsFirstAscendingLastDescending)
{
    JournalTable table = tableOf({"a", "b", "c"});
    table.setCell(1, 1, "18.01.15 10:00:00");
    table.setCell(3, 1, "17.01.15 10:00:00");
    sortByTitle(table, 1, kEventTitles);
    EXPECT_EQ(Column(table, 0), QStringList({"b", "c", "a"}));
    sortByTitle(table, 1, kEventTitles);
    EXPECT_EQ(Column(table, 0), QStringList({"a", "c", "b"}));
}

TEST(JournalSort, WholeAndLongNumbersByValue)
{
    JournalTable table = tableOf({"100000000000000000000", "+7", "7,5", " -8 ", "99999999999999", "7.25"});
    sortByTitle(table, 0, kEventTitles);
    EXPECT_EQ(Column(table, 0),
              QStringList({" -8 ", "+7", "7.25", "7,5", "99999999999999", "100000000000000000000"}));
}

// Whole numbers are read digit by digit up to 15 digits, longer ones by the
// general conversion; a comma number is copied to a dotted one on the stack
// up to 64 characters: numbers on either side of each bound sort by value.
TEST(JournalSort, NumbersAroundTheDigitAndCopyBoundsByValue)
{
    // "1,00…01" of 63 characters, "2,0…01" of 64 and "3,0…01" of 65.
    const auto comma = [](char whole, qsizetype size) {
        return QString(QChar(whole)) + u',' + QString(size - 3, u'0') + u'1';
    };
    const QStringList ascending = {comma('1', 63), "1,5", comma('2', 64), comma('3', 65), "99999999999999",
                                   "999999999999998", "999999999999999", "1000000000000000"};
    JournalTable table = tableOf({ascending[6], ascending[2], ascending[7], ascending[0], ascending[5], ascending[3],
                                  ascending[1], ascending[4]});
    sortByTitle(table, 0, kEventTitles);
    EXPECT_EQ(Column(table, 0), ascending);
}

// The order alone, for sorting beside a view that still shows the table: the
// table is untouched and the click on it gives the same order.
TEST(JournalSort, SortedRowsReadsOnly)
{
    const QStringList cells = {"b", "", "a", "10", "2"};
    const JournalTable table = tableOf(cells);
    EXPECT_EQ(sortedRows(table, 0, false), QVector<int>({2, 5, 4, 3, 1}));
    EXPECT_EQ(sortedRows(table, 0, true), QVector<int>({1, 3, 4, 5, 2}));
    EXPECT_EQ(Column(table, 0), cells);
    EXPECT_EQ(table.cell(0, 0), "Дата");

    EXPECT_FALSE(sortsDescending("Дата"));
    EXPECT_FALSE(sortsDescending("Ознаком.(с)"));
    EXPECT_TRUE(sortsDescending("Дата (A)"));
    EXPECT_FALSE(sortsDescending("Дата (D)"));
    EXPECT_EQ(markedTitles(kEventTitles, 8, true).last(), "Прим. (D)");
    EXPECT_EQ(markedTitles(kEventTitles, 8, true).first(), "Дата");
}
