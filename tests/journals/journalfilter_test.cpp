// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalfilter.h"

#include "calljournal.h"
#include "eventjournal.h"
#include "journaltable.h"

#include <gtest/gtest.h>

namespace {

using Kind = JournalFilter::Kind;
using Direction = JournalFilter::Direction;

// An event journal of every kind of row; row 5 holds a character outside
// code page 1251, so the table keeps it in UTF-16; row 7 is shown but was
// never written.
JournalTable eventTable()
{
    JournalTable table;
    table.setTitles(kEventTitles);
    table.setRow(1, {u"18.01.15 08:00:00", u"", u"СИСТЕМА", u"Включение"});
    table.setRow(2, {u"18.01.15 10:00:00", u"18.01.15 10:05:30", u"A7", u"Подъезд 1", u"20", u"00 дн. 00:05:30",
                     u"2", u"3"});
    table.setRow(3, {u"18.01.15 11:00:00", u"", u"B2", u"ЛИФТ;2", u"0", u"", u"3", u"1"});
    table.setRow(4, {u"19.01.15 09:00:00", u"", u"КОНЦЕНТРАТОР", u"Неисправность", u"0", u"", u"4", u"0"});
    table.setRow(5, {u"19.01.15 12:00:00", u"", u"D4", u"Дверь ☃", u"0", u"", u"12", u"5"});
    table.setRow(6, {u"20.01.15 07:00:00", u"", u"Ёлка", u"Двор", u"0", u"", u"2", u"1", u"*"});
    table.setRowCount(8);
    return table;
}

JournalFilter textCondition(const char *text)
{
    JournalFilter filter;
    filter.text = QString::fromUtf8(text);
    return filter;
}

JournalFilter concCondition(const char *number, Kind kind = Kind::Any)
{
    JournalFilter filter;
    filter.concentrator = QString::fromUtf8(number);
    filter.kind = kind;
    return filter;
}

JournalFilter addressCondition(const char *address)
{
    JournalFilter filter;
    filter.address = QString::fromUtf8(address);
    return filter;
}

JournalFilter ofKind(Kind kind)
{
    JournalFilter filter;
    filter.kind = kind;
    return filter;
}

} // namespace

TEST(JournalFilter, EachConditionAndTheirCombinations)
{
    const JournalTable table = eventTable();
    const struct
    {
        const char *what;
        JournalFilter filter;
        QVector<int> kept;
    } cases[] = {
        {"nothing set keeps every row shown", {}, {1, 2, 3, 4, 5, 6, 7}},
        {"Cyrillic ignoring case", textCondition("подъЕЗД"), {2}},
        {"upper-case cell, lower-case text", textCondition("лифт;"), {3}},
        {"Ё and ё", textCondition("ёЛ"), {6}},
        {"a row kept in UTF-16", textCondition("ДВЕРЬ"), {5}},
        {"a character outside the code page", textCondition("☃"), {5}},
        {"any column", textCondition("05:30"), {2}},
        {"not across two cells", textCondition("30a7"), {}},
        {"the whole cell", textCondition("Неисправность"), {4}},
        {"longer than any cell", textCondition("Подъезд 1 и ещё"), {}},
        {"a blank inside", textCondition("Д 1"), {2}},
        {"concentrator exactly", concCondition("2"), {2, 6}},
        {"concentrator not by prefix", concCondition("1"), {}},
        {"concentrator of a wide row", concCondition("12"), {5}},
        {"address exactly", addressCondition("A7"), {2}},
        {"address not by prefix", addressCondition("A"), {}},
        {"address not in another column", addressCondition("Двор"), {}},
        {"address of a wide row", addressCondition("D4"), {5}},
        {"address in its own case", addressCondition("ёлка"), {}},
        {"system rows", ofKind(Kind::System), {1}},
        {"faults", ofKind(Kind::Faults), {4}},
        {"sensors: any other written row", ofKind(Kind::Sensors), {2, 3, 5, 6}},
        {"concentrator and kind", concCondition("2", Kind::Sensors), {2, 6}},
        {"concentrator and a kind it has not", concCondition("2", Kind::Faults), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(filterRows(table, c.filter), c.kept);
    }
    JournalFilter both = textCondition("18.01");
    both.concentrator = QStringLiteral("3");
    EXPECT_EQ(filterRows(table, both), QVector<int>({3}));
}

// Every piece of every cell, in either case, finds the rows QString finds.
TEST(JournalFilter, FindsWhatQStringFindsIgnoringCase)
{
    const JournalTable table = eventTable();
    QStringList texts;
    for (int row = 1; row < table.rowCount(); ++row) {
        for (int column = 0; column < JournalTable::kColumns; ++column) {
            const QString cell = table.cell(row, column);
            for (int at = 0; at < cell.size(); ++at) {
                for (int length = 1; length <= 4 && at + length <= cell.size(); ++length)
                    texts << cell.mid(at, length).toUpper() << cell.mid(at, length).toLower();
            }
        }
    }
    for (const QString &text : texts) {
        QVector<int> expected;
        for (int row = 1; row < table.rowCount(); ++row) {
            for (int column = 0; column < JournalTable::kColumns; ++column) {
                if (table.cell(row, column).contains(text, Qt::CaseInsensitive)) {
                    expected << row;
                    break;
                }
            }
        }
        JournalFilter filter;
        filter.text = text;
        ASSERT_EQ(filterRows(table, filter), expected) << text.toStdString();
    }
}

TEST(JournalFilter, CallDirections)
{
    JournalTable table;
    table.setTitles(kCallTitles);
    table.setRow(1, {u"18.01.15 10:00:00", u"Исх.", u"A5"});
    table.setRow(2, {u"18.01.15 10:01:00", u"Вх.", u"A5"});
    table.setRow(3, {u"18.01.15 10:02:00", u"", u"A5"});
    table.setRowCount(4);
    JournalFilter filter;
    filter.direction = Direction::Outgoing;
    EXPECT_EQ(filterRows(table, filter), QVector<int>({1}));
    filter.direction = Direction::Incoming;
    EXPECT_EQ(filterRows(table, filter), QVector<int>({2}));
}

TEST(JournalFilter, AnEmptyJournalKeepsItsEmptyRowOnlyUnfiltered)
{
    JournalTable table;
    table.setTitles(kEventTitles);
    table.setRowCount(2);
    EXPECT_FALSE(table.hasDataRows());
    EXPECT_EQ(filterRows(table, {}), QVector<int>({1}));
    EXPECT_EQ(filterRows(table, ofKind(Kind::Sensors)), QVector<int>());
    EXPECT_TRUE(eventTable().hasDataRows());
}

TEST(JournalFilter, ACancelledFilterGivesWhatItFound)
{
    JournalTable table;
    for (int row = 1; row <= 10000; ++row)
        table.setRow(row, {u"x"});
    table.setRowCount(10001);
    int polls = 0;
    const QVector<int> kept = filterRows(table, textCondition("X"), [&] { return ++polls == 2; });
    EXPECT_EQ(polls, 2);
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_LT(kept.size(), 10000);
    EXPECT_EQ(kept.back(), kept.size());
}

TEST(JournalFilter, ConcentratorNumbersDistinctByValue)
{
    JournalTable table;
    const char16_t *numbers[] = {u"10", u"2", u"", u"3", u"2", u"x", u"☃", u"10"};
    int row = 1;
    for (const char16_t *number : numbers)
        table.setRow(row++, {u"", u"", u"", u"", u"", u"", number});
    table.setRowCount(row);
    EXPECT_EQ(concentratorNumbers(table), QStringList({"2", "3", "10", "x", "☃"}));
}
