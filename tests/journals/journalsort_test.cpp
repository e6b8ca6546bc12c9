// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalsort.h"

#include "journalfixture.h"
#include "journals/calljournal.h"
#include "journals/eventjournal.h"
#include "journaltime.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const qint64 kMidnight = dateToMSecs(QDate(2015, 1, 18));
constexpr qint64 kHour = 3600 * kMSecsPerSecond;

// A journal of sensor rows whose addresses are the given texts and whose
// channels are each row's number, so that a row moved whole shows.
EventJournal journalOf(const QStringList &addresses)
{
    EventJournal journal;
    for (int i = 0; i < addresses.size(); ++i) {
        EventRow row;
        row.start = kMidnight;
        row.address = journal.textId(addresses[i]);
        row.channel = journal.textId(QString::number(i));
        journal.appendRow(row);
    }
    return journal;
}

// The texts of a column in the order of sort.
QStringList Column(const Journal &journal, const JournalSort &sort, int column)
{
    QStringList cells;
    for (const int row : sortedRows(journal, sort))
        cells << journal.cellText(row, column);
    return cells;
}

QStringList Addresses(const Journal &journal, bool descending = false)
{
    return Column(journal, {EventColumn::Address, descending}, EventColumn::Address);
}

} // namespace

TEST(JournalSort, TitleClicksToggleAndMoveTheMark)
{
    JournalSort sort;
    EXPECT_EQ(markedTitles(kEventTitles, sort), kEventTitles);
    sort = sort.clicked(0);
    EXPECT_EQ(markedTitles(kEventTitles, sort)[0], "Дата (A)");
    sort = sort.clicked(0);
    EXPECT_EQ(markedTitles(kEventTitles, sort)[0], "Дата (D)");
    sort = sort.clicked(0);
    EXPECT_EQ(markedTitles(kEventTitles, sort)[0], "Дата (A)");
    sort = sort.clicked(2);
    EXPECT_EQ(markedTitles(kEventTitles, sort)[0], "Дата");
    EXPECT_EQ(markedTitles(kEventTitles, sort)[2], "Адрес (A)");
    sort = sort.clicked(4);
    EXPECT_EQ(markedTitles(kEventTitles, sort)[4], "Ознаком.(с) (A)");
    EXPECT_EQ(markedTitles(kEventTitles, {8, true}).last(), "Прим. (D)");
    EXPECT_EQ(markedTitles(kEventTitles, {8, true}).first(), "Дата");
    EXPECT_EQ(markedTitles(kEventTitles, {9, false}), kEventTitles);
}

// A text column: blank texts first, then those that read as numbers by
// value, then those that read as date-times by time, then the rest by
// collation.
TEST(JournalSort, TextsBlanksFirstThenByKindAndValue)
{
    const QStringList cells = {"10", "", "18.01.15 10:00:00", "2", " \t", "b", "Б", "а", "17.01.2015",
                               "-1,5", "B", "18.01.15 9:00"};
    const EventJournal journal = journalOf(cells);
    const QStringList ascending = Addresses(journal);
    EXPECT_EQ(ascending.mid(0, 2), QStringList({"", " \t"}));
    EXPECT_EQ(ascending.mid(2, 3), QStringList({"-1,5", "2", "10"}));
    EXPECT_EQ(ascending.mid(5, 3), QStringList({"17.01.2015", "18.01.15 9:00", "18.01.15 10:00:00"}));
    // Text ignoring case, so "b" and "B" stand together. Which of them comes
    // first, and whether Latin or Cyrillic does, is the system collation's
    // choice (Windows may find "b" and "B" equal, and then they keep their
    // order; wine puts Cyrillic first).
    const QStringList text = ascending.mid(8);
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(std::abs(text.indexOf("b") - text.indexOf("B")), 1);
    // Rows move whole.
    for (const int row : sortedRows(journal, {EventColumn::Address, false}))
        EXPECT_EQ(journal.cellText(row, EventColumn::Address), cells[journal.cellText(row, EventColumn::Channel).toInt()]);

    // Descending is ascending reversed, but for keys the collation finds
    // equal: they keep their order either way ("b" and "B" on Windows).
    QStringList reversed = ascending;
    std::reverse(reversed.begin(), reversed.end());
    const QStringList descending = Addresses(journal, true);
    EXPECT_EQ(descending.mid(4), reversed.mid(4));
    EXPECT_EQ(QSet<QString>(descending.begin(), descending.begin() + 4), QSet<QString>(text.begin(), text.end()));
    EXPECT_EQ(std::abs(descending.indexOf("b") - descending.indexOf("B")), 1);
}

TEST(JournalSort, CyrillicTextByCollationIgnoringCase)
{
    const QLocale user;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QStringList sorted = Addresses(journalOf({"Ёж", "Яма", "ель", "Ад"}));
    EXPECT_EQ(sorted.first(), "Ад");
    EXPECT_EQ(sorted.last(), "Яма");
    QLocale::setDefault(user);
}

TEST(JournalSort, FewerThanTwoFilledCellsAreNotReversed)
{
    const EventJournal journal = journalOf({"x", "", ""});
    EXPECT_EQ(Addresses(journal), QStringList({"", "", "x"}));
    EXPECT_EQ(Addresses(journal, true), QStringList({"", "", "x"}));
}

TEST(JournalSort, AnEmptyJournalSortsToNoRows)
{
    EXPECT_TRUE(sortedRows(EventJournal(), {EventColumn::End, false}).isEmpty());
}

TEST(JournalSort, OpenEventsFirstAscendingLastDescending)
{
    EventJournal journal = journalOf({"a", "b", "c"});
    journal.row(0).end = kMidnight + 10 * kHour;
    journal.row(2).end = kMidnight - 14 * kHour;
    EXPECT_EQ(Column(journal, {EventColumn::End, false}, EventColumn::Address), QStringList({"b", "c", "a"}));
    EXPECT_EQ(Column(journal, {EventColumn::End, true}, EventColumn::Address), QStringList({"a", "c", "b"}));
}

TEST(JournalSort, WholeAndLongNumbersByValue)
{
    const EventJournal journal = journalOf({"100000000000000000000", "+7", "7,5", " -8 ", "99999999999999", "7.25"});
    EXPECT_EQ(Addresses(journal), QStringList({" -8 ", "+7", "7.25", "7,5", "99999999999999", "100000000000000000000"}));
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
    const EventJournal journal = journalOf({ascending[6], ascending[2], ascending[7], ascending[0], ascending[5],
                                            ascending[3], ascending[1], ascending[4]});
    EXPECT_EQ(Addresses(journal), ascending);
}

// Times, delays and durations sort by their values, whatever their texts:
// a duration of 99 days before one of 100, a delay of none ("0") with the
// zero delays, a start whose text does not read as a time after the times;
// the first day of an event that started earlier is that day's midnight.
TEST(JournalSort, ValuesByValue)
{
    EventJournal journal;
    const auto add = [&journal](qint64 start, qint64 end, qint64 delay) {
        EventRow row;
        row.start = start;
        row.end = end;
        row.delay = delay;
        row.channel = journal.textId(QString::number(journal.rowCount()));
        return journal.appendRow(row);
    };
    const qint64 day = 24 * kHour;
    add(kMidnight, kMidnight + 100 * day, 5);
    add(kMidnight + kHour, kMidnight + kHour + 99 * day, EventRow::kNone);
    add(kMidnight + 2 * kHour, kMidnight + 2 * kHour + 10 * kMSecsPerSecond, 0);
    const int earlier = add(kMidnight - day, kMidnight, 7);
    journal.row(earlier).startedEarlier = true;
    EventRow broken;
    broken.kind = RowKind::SystemEvent;
    broken.startText = journal.textId(u"17.01.15 xx");
    broken.channel = journal.textId(u"4");
    journal.appendRow(broken);

    const auto order = [&journal](int column, bool descending = false) {
        return Column(journal, {column, descending}, EventColumn::Channel);
    };
    EXPECT_EQ(order(EventColumn::Duration), QStringList({"4", "2", "3", "1", "0"}));
    EXPECT_EQ(journal.cellText(1, EventColumn::Duration), "99 дн. 00:00:00");
    EXPECT_EQ(journal.cellText(0, EventColumn::Duration), "100 дн. 00:00:00");
    EXPECT_EQ(order(EventColumn::Ack), QStringList({"4", "1", "2", "0", "3"}));
    EXPECT_EQ(order(EventColumn::Start), QStringList({"3", "0", "1", "2", "4"}));
    EXPECT_EQ(journal.cellText(3, EventColumn::Start), "17.01.2015");
    EXPECT_EQ(order(EventColumn::Start, true), QStringList({"4", "2", "1", "0", "3"}));
}

// Recording lengths by value, an hour's after a minute's; one not read yet
// is blank, and one that cannot be read ("??:??") comes before every length.
TEST(JournalSort, RecordingLengthsByValue)
{
    CallJournal journal;
    for (const std::optional<RecordingLength> &length :
         {std::optional<RecordingLength>(RecordingLength(3725)), std::optional<RecordingLength>(RecordingLength()),
          std::optional<RecordingLength>(), std::optional<RecordingLength>(RecordingLength(59))}) {
        CallRow row;
        row.time = kMidnight;
        row.lengthRead = length.has_value();
        row.length = length.value_or(RecordingLength());
        row.address = journal.textId(QString::number(journal.rowCount()));
        journal.appendRow(row);
    }
    const auto lengths = [&journal](bool descending) {
        QStringList shown;
        for (const int row : sortedRows(journal, {CallColumn::Length, descending}))
            shown << journal.cellText(row, CallColumn::Length);
        return shown;
    };
    EXPECT_EQ(lengths(false), QStringList({"", "??:??", "0:59", "62:05"}));
    EXPECT_EQ(lengths(true), QStringList({"62:05", "0:59", "??:??", ""}));
}

// The order alone, for sorting beside a view that still shows the journal:
// the journal is untouched.
TEST(JournalSort, SortedRowsReadsOnly)
{
    const QStringList cells = {"b", "", "a", "10", "2"};
    const EventJournal journal = journalOf(cells);
    EXPECT_EQ(sortedRows(journal, {EventColumn::Address, false}), QVector<int>({1, 4, 3, 2, 0}));
    EXPECT_EQ(sortedRows(journal, {EventColumn::Address, true}), QVector<int>({0, 2, 3, 4, 1}));
    EXPECT_EQ(sortedRows(journal, {}), QVector<int>({0, 1, 2, 3, 4}));
    QStringList unsorted;
    for (int row = 0; row < journal.rowCount(); ++row)
        unsorted << journal.cellText(row, EventColumn::Address);
    EXPECT_EQ(unsorted, cells);
}
