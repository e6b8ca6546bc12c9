// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalfilter.h"

#include "journals/calljournal.h"
#include "journals/eventjournal.h"
#include "journaltime.h"

#include <gtest/gtest.h>

namespace {

using Kind = JournalFilter::Kind;
using Direction = JournalFilter::Direction;

// Midnight at the start of 18 January 2015; the rows' times are offsets in hours from it, so 33
// hours is 09:00 on the 19th.
const qint64 kDay18 = dateToMSecs(QDate(2015, 1, 18));
constexpr qint64 kHour = 3600 * kMSecsPerSecond;

// An event journal of every kind of row, as of 13:00 on the 19th: a
// switch-on, a signal acknowledged and ended, two signals and a fault still
// open, and a signal that started before the interval.
EventJournal eventJournal()
{
    EventJournal journal;
    journal.setAssembledAt(kDay18 + 37 * kHour);
    // Gives back the new row's number, which the lines below use to fill in its end and delay. The
    // expected lists in the tests name rows by these numbers, 0 to 5, so a new row belongs at the
    // end.
    const auto add = [&journal](RowKind kind, qint64 start, const char16_t *address, const char16_t *channel,
                                const char16_t *concentrator, const char16_t *concentratorChannel) {
        EventRow row;
        row.kind = kind;
        row.start = start;
        row.address = journal.textId(address);
        row.channel = journal.textId(channel);
        row.concentrator = journal.textId(concentrator);
        row.concentratorChannel = journal.textId(concentratorChannel);
        return journal.appendRow(row);
    };
    add(RowKind::SystemEvent, kDay18 + 8 * kHour, u"СИСТЕМА", u"Включение", u"", u"");
    const int ended = add(RowKind::SensorSignal, kDay18 + 10 * kHour, u"A7", u"Подъезд 1", u"2", u"3");
    // Ends at 10:05:30 after 330 seconds, so "05:30" occurs in this row's end as well as its
    // duration.
    journal.row(ended).end = kDay18 + 10 * kHour + 330 * kMSecsPerSecond;
    journal.row(ended).delay = 47;
    add(RowKind::SensorSignal, kDay18 + 11 * kHour, u"B2", u"ЛИФТ;2", u"3", u"1");
    add(RowKind::ConcentratorFault, kDay18 + 33 * kHour, u"КОНЦЕНТРАТОР", u"Неисправность", u"4", u"0");
    add(RowKind::SensorSignal, kDay18 + 36 * kHour, u"D4", u"Дверь", u"12", u"5");
    // 55 hours make 2 days and 7 hours, the duration that the "2 дн. 07" case looks for. As it
    // started earlier, its start is shown as a day with a four-digit year, so "18.01.2015" finds
    // this row and no other.
    const int earlier = add(RowKind::SensorSignal, kDay18, u"Ёлка", u"Двор", u"2", u"1");
    journal.row(earlier).startedEarlier = true;
    journal.row(earlier).end = kDay18 + 55 * kHour;
    return journal;
}

// This helper and the three after it set just the conditions they are given. The rest keep their
// defaults, which let every row through, so a case tests one condition at a time unless it names
// two.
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

// Expected rows are in journal order. The text condition ignores case and looks inside each cell,
// while concentrator and address must equal the whole cell; the address must match in case too.
// "30a7" would match row 1 if its end, 10:05:30, and its address, A7, were joined.
TEST(JournalFilter, EachConditionAndTheirCombinations)
{
    const EventJournal journal = eventJournal();
    const struct
    {
        const char *what;
        JournalFilter filter;
        QVector<int> kept;
    } cases[] = {
        {"nothing set keeps every row", {}, {0, 1, 2, 3, 4, 5}},
        {"Cyrillic ignoring case", textCondition("подъЕЗД"), {1}},
        {"upper-case cell, lower-case text", textCondition("лифт;"), {2}},
        {"Ё and ё", textCondition("ёЛ"), {5}},
        {"another row", textCondition("ДВЕРЬ"), {4}},
        {"a character outside the code page: no cell holds one", textCondition("☃"), {}},
        {"any column", textCondition("05:30"), {1}},
        {"a time's day", textCondition("19.01.15"), {3, 4}},
        {"a time's day and clock", textCondition("5 10:0"), {1}},
        {"a duration", textCondition("2 дн. 07"), {5}},
        {"a delay", textCondition("47"), {1}},
        {"the first day of an event that started earlier", textCondition("18.01.2015"), {5}},
        {"not across two cells", textCondition("30a7"), {}},
        {"the whole cell", textCondition("Неисправность"), {3}},
        {"longer than any cell", textCondition("Подъезд 1 и ещё"), {}},
        {"a blank inside", textCondition("Д 1"), {1}},
        {"concentrator exactly", concCondition("2"), {1, 5}},
        {"concentrator not by prefix", concCondition("1"), {}},
        {"concentrator of two digits", concCondition("12"), {4}},
        {"address exactly", addressCondition("A7"), {1}},
        {"address not by prefix", addressCondition("A"), {}},
        {"address not in another column", addressCondition("Двор"), {}},
        {"address of another row", addressCondition("D4"), {4}},
        {"address in its own case", addressCondition("ёлка"), {}},
        {"system rows", ofKind(Kind::System), {0}},
        {"faults", ofKind(Kind::Faults), {3}},
        {"sensors", ofKind(Kind::Sensors), {1, 2, 4, 5}},
        {"concentrator and kind", concCondition("2", Kind::Sensors), {1, 5}},
        {"concentrator and a kind it has not", concCondition("2", Kind::Faults), {}},
    };
    for (const auto &c : cases) {
        // Names the case in a failure, since all of them share one assertion.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(filterRows(journal, c.filter), c.kept);
    }
    // Rows 0, 1, 2 and 5 contain "18.01", but only row 2 has concentrator 3. Row 1 has a 3 as its
    // concentrator's channel, which must not count.
    JournalFilter both = textCondition("18.01");
    both.concentrator = QStringLiteral("3");
    EXPECT_EQ(filterRows(journal, both), QVector<int>({2}));
}

// Every piece of every cell, in either case, finds the rows QString finds.
TEST(JournalFilter, FindsWhatQStringFindsIgnoringCase)
{
    const EventJournal journal = eventJournal();
    QStringList texts;
    for (int row = 0; row < journal.rowCount(); ++row) {
        for (int column = 0; column < Journal::kColumns; ++column) {
            const QString cell = journal.cellText(row, column);
            for (int at = 0; at < cell.size(); ++at) {
                // Takes pieces of one to four characters that fit in the cell: "A7" gives "A",
                // "A7" and "7", each in upper and lower case.
                for (int length = 1; length <= 4 && at + length <= cell.size(); ++length)
                    texts << cell.mid(at, length).toUpper() << cell.mid(at, length).toLower();
            }
        }
    }
    for (const QString &text : texts) {
        QVector<int> expected;
        for (int row = 0; row < journal.rowCount(); ++row) {
            for (int column = 0; column < Journal::kColumns; ++column) {
                if (journal.cellText(row, column).contains(text, Qt::CaseInsensitive)) {
                    expected << row;
                    // One matching cell is enough; without the break a row that matches in two
                    // columns would be expected twice.
                    break;
                }
            }
        }
        JournalFilter filter;
        filter.text = text;
        ASSERT_EQ(filterRows(journal, filter), expected) << text.toStdString();
    }
}

TEST(JournalFilter, CallDirections)
{
    CallJournal journal;
    // The order fixes the row numbers: 0 outgoing, 1 incoming, 2 undirected. The undirected call
    // must appear under neither direction.
    for (const RowKind kind : {RowKind::OutgoingCall, RowKind::IncomingCall, RowKind::UndirectedCall}) {
        CallRow row;
        row.kind = kind;
        row.time = kDay18 + 10 * kHour;
        row.address = journal.textId(u"A5");
        journal.appendRow(row);
    }
    JournalFilter filter;
    filter.direction = Direction::Outgoing;
    EXPECT_EQ(filterRows(journal, filter), QVector<int>({0}));
    filter.direction = Direction::Incoming;
    EXPECT_EQ(filterRows(journal, filter), QVector<int>({1}));
    // The direction is still Incoming, so text and direction apply together.
    filter.text = QStringLiteral("вх");
    EXPECT_EQ(filterRows(journal, filter), QVector<int>({1}));
}

TEST(JournalFilter, ACancelledFilterGivesWhatItFound)
{
    EventJournal journal;
    // Every row matches, so the number kept shows how far the filter got. There must be enough
    // rows for it to poll a second time before the end.
    for (int row = 0; row < 10000; ++row) {
        EventRow event;
        event.address = journal.textId(u"x");
        journal.appendRow(event);
    }
    int polls = 0;
    // The first poll lets the filter go on and the second stops it; a count of exactly 2 shows
    // that it does not ask again after a yes.
    const QVector<int> kept = filterRows(journal, textCondition("X"), [&] { return ++polls == 2; });
    EXPECT_EQ(polls, 2);
    // An assertion that ends the test, because back() below needs a row to exist.
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_LT(kept.size(), 10000);
    // The kept rows are an unbroken run from row 0: if five were kept, the last is row 4.
    EXPECT_EQ(kept.back(), kept.size() - 1);
}

TEST(JournalFilter, ConcentratorNumbersDistinctByValue)
{
    EventJournal journal;
    // The repeated 10 and 2 must come out once and the blank not at all. Numbers go by value, so 2
    // precedes 10, and texts that are no numbers follow them.
    for (const char16_t *number : {u"10", u"2", u"", u"3", u"2", u"x", u"Ж", u"10"}) {
        EventRow row;
        row.concentrator = journal.textId(number);
        journal.appendRow(row);
    }
    EXPECT_EQ(concentratorNumbers(journal), QStringList({"2", "3", "10", "x", "Ж"}));
}
