// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalstats.h"

#include "card/cp1251.h"
#include "journals/calljournal.h"
#include "journals/eventjournal.h"
#include "journaltime.h"
#include "tempcard.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// Checks how event and call journals are summed into day, week, month or year buckets, a total, a
// list of top addresses and CSV bytes. Some tests write raw log lines to a temporary card and go
// through buildJournalStats, which covers parsing too. Others fill journals in memory and call
// aggregateJournals, which leaves parsing out and gives exact control over delays and flags. Both
// ways end in figures that are flattened into one comparable value. The in-memory rows spell their
// dates out as text, so changing kDay means changing those texts as well.
const QDate kDay(2015, 1, 18);

// The figures a bucket holds, for comparing in one go.
struct Figures
{
    int sensorSignals, faults, incoming, outgoing, calls, unacknowledged;
    // Empty means that no signal was acknowledged, which differs from 0, an acknowledgement within
    // the first second.
    std::optional<int> median, high;

    bool operator==(const Figures &o) const
    {
        // Tied optionals compare their state as well as their value, so an empty median never
        // equals a median of 0. A field added to the struct must be added to both ties, or
        // differences in it go unnoticed.
        return std::tie(sensorSignals, faults, incoming, outgoing, calls, unacknowledged, median, high)
            == std::tie(o.sensorSignals, o.faults, o.incoming, o.outgoing, o.calls, o.unacknowledged, o.median,
                        o.high);
    }
};

// Serves single buckets and the total alike, since both are passed here as BucketFigures. The
// initialiser is positional and the first six fields are all int, so a swapped pair would still
// compile; keep the order of the struct.
Figures figuresOf(const BucketFigures &b)
{
    return {b.sensorSignals, b.faults, b.incoming, b.outgoing, b.calls, b.unacknowledged, b.medianDelay, b.delay90};
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Figures. It writes "none" for an empty optional to keep it apart from 0.
void PrintTo(const Figures &f, std::ostream *os)
{
    *os << "{" << f.sensorSignals << ", " << f.faults << ", " << f.incoming << ", " << f.outgoing << ", " << f.calls
        << ", " << f.unacknowledged << ", " << (f.median ? std::to_string(*f.median) : "none") << ", "
        << (f.high ? std::to_string(*f.high) : "none") << "}";
}

// Sensor signals of the non-empty buckets, by label.
QMap<QString, int> signalsByBucket(const JournalStats &stats)
{
    // The map is keyed by label, so comparing two of them does not depend on the order of the
    // buckets.
    QMap<QString, int> counts;
    for (const BucketFigures &b : stats.buckets) {
        // Dropping empty buckets lets a case name only the few that matter out of, say, 33 days. A
        // signal counted in the wrong bucket still shows, as an extra key or a wrong count.
        if (b.sensorSignals > 0)
            counts[bucketLabel(stats.bucket, b)] = b.sensorSignals;
    }
    return counts;
}

// An event journal written by hand: start, address and delay of each
// sensor signal, and whether an acknowledgement reached it.
struct SignalRow
{
    const char *start;
    const char *address;
    // In seconds, and used only when acknowledged is true; the 0 in an unacknowledged row is just
    // a filler.
    qint64 delay;
    bool acknowledged;
};

qint64 timeOf(const char *text)
{
    // The result is dereferenced unchecked, so the text must be one that parses. The tests pass a
    // two-digit year with a time, and a bare date with a four-digit year.
    return *dateTimeTextToMSecs(QString::fromUtf8(text));
}

// Returns the index of the new row, through which the caller can still change it with
// journal.row(). The delay is left at its default, so a signal added here counts as unacknowledged
// until one is set.
int addSignal(EventJournal &journal, const char *start, const QString &address, RowKind kind = RowKind::SensorSignal)
{
    EventRow row;
    row.kind = kind;
    row.start = timeOf(start);
    row.end = row.start + 60 * kMSecsPerSecond;
    row.address = journal.textId(address);
    row.channel = journal.textId(u"x");
    row.concentrator = journal.textId(u"2");
    row.concentratorChannel = journal.textId(u"3");
    return journal.appendRow(row);
}

EventJournal eventJournal(std::initializer_list<SignalRow> rows)
{
    EventJournal journal;
    for (const SignalRow &r : rows) {
        const int row = addSignal(journal, r.start, QString::fromUtf8(r.address));
        // Without this condition the filler 0 would be stored and read as an acknowledgement
        // within the first second.
        if (r.acknowledged)
            journal.row(row).delay = r.delay;
    }
    return journal;
}

} // namespace

// One day: what counts, what does not, and an acknowledgement within the
// first second told from none although both show "0".
TEST(JournalStats, OneDaysEventsCallsAndDelays)
{
    TempCard card;
    card.writeText("15-01-18.log",
                   "00:30:00 2 6 2 0 C1 Чердак\n"      // started earlier: left out
                   "08:00:00 0 0 4 0\n"                // switch-on: not counted
                   "08:00:05 2 9 2 2 X y\n"            // acknowledges the switch-on
                   "10:00:00 2 3 2 1 A7 Подъезд 1\n"
                   "10:00:20 2 3 2 2 A7 Подъезд 1\n"   // after 20 s
                   "10:05:30 2 3 2 0 A7 Подъезд 1\n"
                   "11:00:00 2 4 2 1 B2 Лифт\n"        // never acknowledged
                   "12:00:00 2 5 2 1 A7 Дверь\n"
                   "12:00:00 2 5 2 2 A7 Дверь\n"       // within the first second
                   "13:00:00 4 0 5 0\n"                // a fault, acknowledged
                   "13:00:30 4 0 5 2\n"
                   "13:10:00 4 0 5 1\n"
                   "14:00:00 2 3 1 1 r1.wav A7 Подъезд\n"
                   "14:00:05 2 3 1 2\n"
                   "15:00:00 2 3 1 0 r2.wav A7 Подъезд\n"
                   "16:00:00 2 3 1 0 r3.wav B2 Лифт\n"
                   "17:00:00 2 3 1 7 r4.wav B2 Лифт\n"); // a call without direction
    const JournalStats stats = buildJournalStats(card.card(), kDay, kDay);
    EXPECT_EQ(stats.bucket, StatsBucket::Day);
    ASSERT_EQ(stats.buckets.size(), 1);
    // Signals are A7 at 10:00 and 12:00 and B2 at 11:00. The call with direction 7 raises only the
    // count of all calls: 1 incoming + 2 outgoing + 1 = 4. The delays are 0 and 20, so the median
    // is the 1st and the 90th percentile the 2nd. The fault's 30 seconds stay out; with them the
    // two would be 20 and 30.
    const Figures expected{3, 1, 1, 2, 4, 1, 0, 20};
    EXPECT_EQ(figuresOf(stats.buckets[0]), expected);
    EXPECT_EQ(figuresOf(stats.total), expected);
    EXPECT_EQ(stats.buckets[0].first, kDay);
    EXPECT_EQ(stats.buckets[0].last, kDay);
    // C1 is missing because its signal started earlier. A7 gets 2 because its signals from two
    // different channels are added up under the address.
    ASSERT_EQ(stats.topAddresses.size(), 2);
    EXPECT_EQ(stats.topAddresses[0].address, "A7");
    EXPECT_EQ(stats.topAddresses[0].sensorSignals, 2);
    EXPECT_EQ(stats.topAddresses[1].address, "B2");
    EXPECT_EQ(stats.report.skippedCount, 0);
    EXPECT_FALSE(stats.report.cancelled);
}

// Signals on 31 December, 1 January (two), 31 January and 1 February, a call
// and a fault: each lands in the bucket of its day, whatever the bucket.
TEST(JournalStats, BucketsFollowTheCalendarAcrossAMonthsAndAYearsEnd)
{
    // The signals at 23:59:59 and 00:00:00 are one second apart on either side of the year's end,
    // so an error of a single second in the bucket bounds would move one of them.
    TempCard card;
    card.writeText("15-12-31.log", "23:59:59 2 3 2 1 A x\n");
    card.writeText("16-01-01.log", "00:00:00 2 3 2 1 A x\n00:00:01 2 4 2 1 B y\n");
    card.writeText("16-01-31.log", "12:00:00 2 3 2 1 A x\n12:30:00 2 3 1 1 r.wav A x\n");
    card.writeText("16-02-01.log", "12:00:00 2 3 2 1 A x\n13:00:00 4 0 5 0\n");
    struct Case
    {
        QDate first, last;
        StatsBucket bucket;
        int buckets;
        QMap<QString, int> sensorSignals;
        QString callBucket, faultBucket;
    };
    // 31 December, the 31 days of January and 1 February make 33 days. The week from Monday
    // 28.12.15 spans the new year and takes 1 + 2 = 3 signals, while Sunday 31.01.16 still belongs
    // to the week of 25.01.16.
    const Case cases[] = {
        {{2015, 12, 31}, {2016, 2, 1}, StatsBucket::Day, 33,
         {{"31.12.15", 1}, {"01.01.16", 2}, {"31.01.16", 1}, {"01.02.16", 1}}, "31.01.16", "01.02.16"},
        // Weeks from Monday; the first and the last hold only the interval's days.
        {{2015, 6, 3}, {2016, 6, 2}, StatsBucket::Week, 53, {{"28.12.15", 3}, {"25.01.16", 1}, {"01.02.16", 1}},
         "25.01.16", "01.02.16"},
        {{2015, 1, 1}, {2017, 12, 31}, StatsBucket::Month, 36, {{"12.2015", 1}, {"01.2016", 3}, {"02.2016", 1}},
         "01.2016", "02.2016"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.toString().toStdString());
        const JournalStats stats = buildJournalStats(card.card(), c.first, c.last);
        EXPECT_EQ(stats.bucket, c.bucket);
        // Has to be fatal, as first() and last() below need a non-empty list.
        ASSERT_EQ(stats.buckets.size(), c.buckets);
        EXPECT_EQ(stats.buckets.first().first, c.first);
        EXPECT_EQ(stats.buckets.last().last, c.last);
        EXPECT_EQ(signalsByBucket(stats), c.sensorSignals);
        for (const BucketFigures &b : stats.buckets) {
            const QString label = bucketLabel(stats.bucket, b);
            EXPECT_EQ(b.incoming, label == c.callBucket ? 1 : 0) << label.toStdString();
            EXPECT_EQ(b.faults, label == c.faultBucket ? 1 : 0) << label.toStdString();
        }
        EXPECT_EQ(figuresOf(stats.total), (Figures{5, 1, 1, 0, 1, 5, {}, {}}));
    }
}

TEST(JournalStats, BucketChosenSoThatThereAreSixtyAtMost)
{
    struct Case
    {
        QDate first, last;
        StatsBucket bucket;
        int buckets;
    };
    // The cases sit on both sides of each limit. 1 January to 1 March is 31 + 28 + 1 = 60 days;
    // one day more gives 61, so weeks are used, 10 of them because 2 March is a Monday and opens a
    // new one. Likewise 60 months still fit, and 1 January 2020 would be the 61st, which leads to
    // years.
    const Case cases[] = {
        {{2015, 1, 18}, {2015, 1, 24}, StatsBucket::Day, 7},     // a week
        {{2015, 1, 1}, {2015, 3, 1}, StatsBucket::Day, 60},
        {{2015, 1, 1}, {2015, 3, 2}, StatsBucket::Week, 10},
        {{2015, 1, 1}, {2015, 12, 31}, StatsBucket::Week, 53},   // a year
        {{2015, 1, 1}, {2017, 12, 31}, StatsBucket::Month, 36},  // three years
        {{2015, 1, 1}, {2019, 12, 31}, StatsBucket::Month, 60},
        {{2015, 1, 1}, {2020, 1, 1}, StatsBucket::Year, 6},
        {{2015, 1, 2}, {2015, 1, 1}, StatsBucket::Day, 0},       // first after last
    };
    // No log is written to this card, so the buckets must come from the interval alone and not
    // from the days that have data.
    TempCard card;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last.toString().toStdString());
        EXPECT_EQ(chooseBucket(c.first, c.last), c.bucket);
        const JournalStats stats = buildJournalStats(card.card(), c.first, c.last);
        ASSERT_EQ(stats.buckets.size(), c.buckets);
        // The buckets cover the interval day after day.
        QDate next = c.first;
        // Each bucket must start the day after the one before it ended, which rules out both gaps
        // and overlaps.
        for (const BucketFigures &b : stats.buckets) {
            EXPECT_EQ(b.first, next);
            EXPECT_LE(b.first, b.last);
            next = b.last.addDays(1);
        }
        if (c.buckets > 0) {
            EXPECT_EQ(next, c.last.addDays(1));
        }
        EXPECT_EQ(figuresOf(stats.total), (Figures{0, 0, 0, 0, 0, 0, {}, {}}));
    }
}

// Nearest rank: the least delay that half (nine tenths) of the acknowledged
// signals do not exceed; a bucket without any has none.
TEST(JournalStats, MedianAndNinetiethPercentileByNearestRank)
{
    const EventJournal events = eventJournal({
        {"18.01.15 10:00:00", "A", 7, true},
        {"19.01.15 10:00:00", "A", 40, true}, // ten delays, given out of order
        {"19.01.15 10:00:01", "A", 10, true},
        {"19.01.15 10:00:02", "A", 20, true},
        {"19.01.15 10:00:03", "A", 30, true},
        {"19.01.15 10:00:04", "A", 100, true},
        {"19.01.15 10:00:05", "A", 90, true},
        {"19.01.15 10:00:06", "A", 50, true},
        {"19.01.15 10:00:07", "A", 60, true},
        {"19.01.15 10:00:08", "A", 80, true},
        {"19.01.15 10:00:09", "A", 70, true},
        {"19.01.15 10:00:10", "A", 0, false},
        {"20.01.15 10:00:00", "A", 0, false},
        {"21.01.15 10:00:00", "A", 3, true},
        {"21.01.15 10:00:00", "A", 5, true},
    });
    // Both end days belong to the interval, hence four buckets. The total ranks all 13 delays
    // together and is not made from the buckets' medians: the median of 7, 50 and 3 would be 7,
    // not 40.
    const JournalStats stats = aggregateJournals(kDay, kDay.addDays(3), events, CallJournal());
    ASSERT_EQ(stats.buckets.size(), 4);
    EXPECT_EQ(figuresOf(stats.buckets[0]), (Figures{1, 0, 0, 0, 0, 0, 7, 7}));
    // Ten delays from 10 to 100 give the 5th, 50, and the 9th, 90. The eleventh signal has no
    // acknowledgement and counts only as such.
    EXPECT_EQ(figuresOf(stats.buckets[1]), (Figures{11, 0, 0, 0, 0, 1, 50, 90}));
    EXPECT_EQ(figuresOf(stats.buckets[2]), (Figures{1, 0, 0, 0, 0, 1, {}, {}}));
    // With two delays the ranks are 1 and 2, so the median is the lower value, 3, and not the mean
    // of 4. The two signals share a start and an address yet count separately.
    EXPECT_EQ(figuresOf(stats.buckets[3]), (Figures{2, 0, 0, 0, 0, 0, 3, 5}));
    // 3 5 7 10 20 30 40 50 60 70 80 90 100: the 7th and the 12th of 13.
    EXPECT_EQ(figuresOf(stats.total), (Figures{15, 0, 0, 0, 0, 2, 40, 90}));
}

TEST(JournalStats, TenAddressesWithTheMostSignalsTiesByAddress)
{
    EventJournal events;
    const QStringList addresses{"K", "B", "L", "A", "C", "D", "E", "F", "G", "H", "I", "J"};
    // Runs parallel to addresses. A, B and J tie at 2 with only two places left, so J drops out by
    // address, and L with 1 is below them. The addresses are not in alphabetical order, so the
    // order of arrival cannot pass for the right one.
    const int counts[] = {9, 2, 1, 2, 5, 5, 4, 4, 3, 3, 3, 2};
    for (int i = 0; i < addresses.size(); ++i) {
        for (int n = 0; n < counts[i]; ++n)
            addSignal(events, "18.01.15 10:00:00", addresses[i]);
    }
    addSignal(events, "18.01.15 11:00:00", kConcentratorAddress, RowKind::ConcentratorFault);
    addSignal(events, "18.01.15 12:00:00", kSystemAddress, RowKind::SystemEvent);
    const int earlier = addSignal(events, "18.01.15 13:00:00", "Z");
    // The start is moved to the beginning of the day itself, so the date alone would not exclude
    // this row; the startedEarlier flag has to.
    events.row(earlier).start = timeOf("18.01.2015");
    events.row(earlier).startedEarlier = true;
    const JournalStats stats = aggregateJournals(kDay, kDay, events, CallJournal());
    QStringList top;
    for (const AddressSignals &a : stats.topAddresses)
        top << QStringLiteral("%1 %2").arg(a.address).arg(a.sensorSignals);
    EXPECT_EQ(top, QStringList({"K 9", "C 5", "D 5", "E 4", "F 4", "G 3", "H 3", "I 3", "A 2", "B 2"}));
    // The sum of counts; the row at Z would make it 44.
    EXPECT_EQ(stats.total.sensorSignals, 43);
    EXPECT_EQ(stats.total.faults, 1);
    EXPECT_EQ(stats.total.unacknowledged, 43);
}

TEST(JournalStats, CsvHoldsEveryBucketTheTotalsAndTheTopAddresses)
{
    // The semicolon in the address is also the field separator, so the address must come out in
    // quotes.
    const EventJournal events = eventJournal({{"18.01.15 10:00:00", "Кв;12", 20, true}});
    CallJournal calls;
    CallRow call;
    call.kind = RowKind::IncomingCall;
    call.time = timeOf("19.01.15 10:00:00");
    // The number is taken from the call journal itself, the one the row is appended to.
    call.address = calls.textId(u"A");
    calls.appendRow(call);
    const JournalStats stats = aggregateJournals(kDay, kDay.addDays(1), events, calls);
    const QByteArray bytes = statsCsvBytes(stats);
    // The second day has no acknowledged signal, so its last two fields are empty instead of 0.
    // The caller's address A is absent from the address table, which counts sensor signals only.
    const QString expected = QStringLiteral(
        "Период;Начало;Конец;Сигналы датчиков;Неисправности концентраторов;Входящие звонки;Исходящие звонки;"
        "Все звонки;Сигналы без ознакомления;Медиана ознакомления (с);90-й процентиль ознакомления (с)\r\n"
        "18.01.15;18.01.2015;18.01.2015;1;0;0;0;0;0;20;20\r\n"
        "19.01.15;19.01.2015;19.01.2015;0;0;1;0;1;0;;\r\n"
        "Итого;18.01.2015;19.01.2015;1;0;1;0;1;0;20;20\r\n"
        "\r\n"
        "Адрес;Сигналы датчиков\r\n"
        "\"Кв;12\";1\r\n");
    EXPECT_EQ(Cp1251::decode(bytes), expected);
    EXPECT_EQ(bytes, Cp1251::encode(expected)); // one byte a character, no byte-order mark
}

TEST(JournalStats, ProgressCountsEachDayOnceAndSkippedLinesComeInLogOrder)
{
    TempCard card;
    card.writeText("15-01-18.log",
                   "10:00:00 2 3 1 1 r.wav A x\n"
                   "1x:00:05 2 3 1 2\n"          // the call journal skips it
                   "1O:00:00 2 3 2 1 A7 x\n");   // the event journal skips it
    card.writeText("15-01-19.log", "1y:00:00 2 3 2 1 A7 x\n");
    QVector<QPair<int, int>> progress;
    AssemblyControl control;
    control.progress = [&](int days, int total) { progress.append({days, total}); };
    const JournalStats stats = buildJournalStats(card.card(), kDay, kDay.addDays(1), control);
    EXPECT_EQ(progress, (QVector<QPair<int, int>>{{1, 2}, {2, 2}})); // both journals from one reading
    ASSERT_EQ(stats.report.skippedCount, 3);
    QStringList skipped;
    for (const SkippedLine &line : stats.report.skipped)
        skipped << skippedLineText(line);
    EXPECT_EQ(skipped, QStringList({"15-01-18.log, строка 2: 1x:00:05 2 3 1 2",
                                    "15-01-18.log, строка 3: 1O:00:00 2 3 2 1 A7 x",
                                    "15-01-19.log, строка 1: 1y:00:00 2 3 2 1 A7 x"}));
    // The call from the first line still counts although the line that follows it was skipped.
    EXPECT_EQ(stats.total.calls, 1);

    control.isCancelled = [] { return true; };
    // The control keeps its progress callback, so the entries of the first run must go before the
    // check that a run cancelled from the start reports no day.
    progress.clear();
    EXPECT_TRUE(buildJournalStats(card.card(), kDay, kDay.addDays(1), control).report.cancelled);
    EXPECT_TRUE(progress.isEmpty());
}
