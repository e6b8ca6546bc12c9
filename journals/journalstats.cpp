// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalstats.h"

#include "journalassemblies.h"
#include "journals/calljournal.h"
#include "journals/eventjournal.h"
#include "journals/journalcsv.h"
#include "journaltext.h"
#include "journaltime.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Turns an event journal and a call journal into counts and delay percentiles per bucket of days,
// plus totals, a short list of addresses and a CSV of the result. The interval's length picks the
// bucket size; a calendar then maps a row's time to a bucket index, and the two journals' rows are
// tallied through it. Delays are collected per bucket during the event pass and reduced to
// percentiles only at the end, when they are also pooled for the total. Addresses are counted by
// text id and turned back into strings last, so the same event journal must supply both the rows
// and the texts.
constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;
constexpr int kMedianPercent = 50;
constexpr int kHighPercent = 90;

const QString kDateForm = QStringLiteral("dd.MM.yyyy");

// The first day of the whole calendar bucket holding day, which may lie before the interval. Qt
// numbers Monday 1 to Sunday 7, so a Wednesday moves back 1 - 3 = -2 days to its Monday.
QDate bucketStart(StatsBucket bucket, const QDate &day)
{
    switch (bucket) {
    case StatsBucket::Day:
        return day;
    case StatsBucket::Week:
        return day.addDays(1 - day.dayOfWeek());
    case StatsBucket::Month:
        return QDate(day.year(), day.month(), 1);
    case StatsBucket::Year:
        return QDate(day.year(), 1, 1);
    }
    return day;
}

// Steps from the bucket's calendar start rather than from day itself, so an interval opening on a
// Wednesday has its second week start on the next Monday, not a Wednesday later.
QDate nextBucketStart(StatsBucket bucket, const QDate &day)
{
    const QDate start = bucketStart(bucket, day);
    switch (bucket) {
    case StatsBucket::Day:
        return start.addDays(1);
    case StatsBucket::Week:
        return start.addDays(kDaysPerWeek);
    case StatsBucket::Month:
        return start.addMonths(1);
    case StatsBucket::Year:
        return start.addYears(1);
    }
    return start;
}

// Counts buckets by arithmetic, without building them, and has to agree with the steps of
// nextBucketStart. Both ends are aligned first: 3 to 16 January 2024 gives the Mondays 1 and 15
// January, 14 / 7 + 1 = 3 weeks, though the interval has only 14 days. November 2023 to February
// 2024 gives 12 + 2 - 11 + 1 = 4 months.
int bucketCount(StatsBucket bucket, const QDate &first, const QDate &last)
{
    switch (bucket) {
    case StatsBucket::Day:
        return int(first.daysTo(last)) + 1;
    case StatsBucket::Week:
        return int(bucketStart(bucket, first).daysTo(bucketStart(bucket, last))) / kDaysPerWeek + 1;
    case StatsBucket::Month:
        return (last.year() - first.year()) * kMonthsPerYear + last.month() - first.month() + 1;
    case StatsBucket::Year:
        return last.year() - first.year() + 1;
    }
    return 0;
}

// The least value that percent of values do not exceed (nearest rank).
// Reorders values.
int nearestRank(std::vector<int> &values, int percent)
{
    // Seven values at 50 percent give (350 + 99) / 100 = 4, the fourth smallest. Values must not
    // be empty: the rank would be 0 and the subtraction below would wrap.
    const size_t rank = (values.size() * size_t(percent) + 99) / 100; // from 1, rounded up
    const auto at = values.begin() + qsizetype(rank - 1);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Leaves both figures unset when there are no delays. The second call may work on the vector the
// first one reordered, since a rank depends on the values and not on their order.
void setDelays(BucketFigures &figures, std::vector<int> &delays)
{
    if (delays.empty())
        return;
    figures.delay90 = nearestRank(delays, kHighPercent);
    figures.medianDelay = nearestRank(delays, kMedianPercent);
}

// The buckets of the interval and the bucket of each of its days.
class Calendar
{
public:
    Calendar(StatsBucket bucket, const QDate &first, const QDate &last)
        : m_firstMidnight(dateToMSecs(first))
    {
        // An invalid date compares as earlier than a valid one and stays invalid when stepped, so
        // without the validity check the loop would not end. When first is after last no bucket is
        // made.
        for (QDate start = first; start <= last && start.isValid(); start = nextBucketStart(bucket, start)) {
            BucketFigures figures;
            figures.first = start;
            figures.last = std::min(last, nextBucketStart(bucket, start).addDays(-1));
            // One entry per day of the bucket, both ends included. The index is the size of
            // buckets before the append below, so the two statements must keep this order.
            m_dayBucket.insert(m_dayBucket.end(), size_t(start.daysTo(figures.last)) + 1, int(buckets.size()));
            buckets.append(figures);
        }
    }

    // The bucket of a time, -1 when it is not a time of the interval.
    int bucketOf(qint64 msecs) const
    {
        // Checked before dividing, because integer division rounds towards zero: a time one
        // millisecond before the interval would otherwise land on day 0.
        if (msecs < m_firstMidnight)
            return -1;
        const qint64 day = (msecs - m_firstMidnight) / kMSecsPerDay;
        return day < qint64(m_dayBucket.size()) ? m_dayBucket[size_t(day)] : -1;
    }

    QVector<BucketFigures> buckets;

private:
    qint64 m_firstMidnight;
    std::vector<int> m_dayBucket;
};

// Collects the figures of one interval: the journals are added first, then finish is called once,
// as it moves the buckets out. m_calendar is declared before m_delays because the size of m_delays
// is taken from it.
class Aggregation
{
public:
    Aggregation(const QDate &first, const QDate &last)
        : m_calendar(chooseBucket(first, last), first, last), m_delays(size_t(m_calendar.buckets.size()))
    {
    }

    void addEvents(const EventJournal &events);
    void addCalls(const CallJournal &calls);
    void finish(JournalStats &stats, const JournalTexts &addresses);

private:
    Calendar m_calendar;
    std::vector<std::vector<int>> m_delays; // of each bucket
    std::vector<int> m_signalsByAddress;    // by the address's text
};

void Aggregation::addEvents(const EventJournal &events)
{
    // One counter for each text of the journal, whether or not it is an address, so that a row's
    // address id indexes the vector directly.
    m_signalsByAddress.assign(size_t(events.texts().count()), 0);
    for (int row = 0; row < events.rowCount(); ++row) {
        const EventRow &event = events.row(row);
        if (event.startedEarlier || event.kind == RowKind::SystemEvent)
            continue;
        const int bucket = m_calendar.bucketOf(event.start);
        if (bucket < 0)
            continue;
        BucketFigures &figures = m_calendar.buckets[bucket];
        if (event.kind == RowKind::ConcentratorFault) {
            ++figures.faults;
            continue;
        }
        // Whatever is neither a system event nor a concentrator fault counts as a sensor signal.
        // Each one either adds a delay or counts as unacknowledged, so the two together make up
        // sensorSignals.
        ++figures.sensorSignals;
        ++m_signalsByAddress[event.address];
        // A delay of decades (a clock set wrongly) is past what the figures
        // hold: it counts with the signals none reached.
        if (event.delay != EventRow::kNone && event.delay <= std::numeric_limits<int>::max())
            m_delays[size_t(bucket)].push_back(int(event.delay));
        else
            ++figures.unacknowledged;
    }
}

void Aggregation::addCalls(const CallJournal &calls)
{
    for (int row = 0; row < calls.rowCount(); ++row) {
        const CallRow &call = calls.row(row);
        const int bucket = m_calendar.bucketOf(call.time);
        if (bucket < 0)
            continue;
        BucketFigures &figures = m_calendar.buckets[bucket];
        // Counted before the direction is looked at, so calls can exceed incoming plus outgoing.
        ++figures.calls;
        if (call.kind == RowKind::IncomingCall)
            ++figures.incoming;
        else if (call.kind == RowKind::OutgoingCall)
            ++figures.outgoing;
    }
}

void Aggregation::finish(JournalStats &stats, const JournalTexts &addresses)
{
    BucketFigures &total = stats.total;
    // Percentiles of buckets cannot be combined into one for the interval, so the delays are
    // pooled. With delays 10 in one bucket and 20 to 60 by tens in another, the medians are 10 and
    // 40, while the pooled median is 30.
    std::vector<int> allDelays;
    for (qsizetype i = 0; i < m_calendar.buckets.size(); ++i) {
        BucketFigures &figures = m_calendar.buckets[i];
        total.sensorSignals += figures.sensorSignals;
        total.faults += figures.faults;
        total.incoming += figures.incoming;
        total.outgoing += figures.outgoing;
        total.calls += figures.calls;
        total.unacknowledged += figures.unacknowledged;
        allDelays.insert(allDelays.end(), m_delays[size_t(i)].begin(), m_delays[size_t(i)].end());
        setDelays(figures, m_delays[size_t(i)]);
    }
    setDelays(total, allDelays);
    stats.buckets = std::move(m_calendar.buckets);

    for (JournalTexts::Id address = 0; address < JournalTexts::Id(m_signalsByAddress.size()); ++address) {
        // Texts without a counted signal, among them those that are not addresses, stay out of the
        // list.
        if (const int count = m_signalsByAddress[address])
            stats.topAddresses.append(AddressSignals{addresses.text(address), count});
    }
    // Ties are settled by address because partial_sort does not keep equal elements in order.
    // Addresses compare as strings, so "10" comes before "9".
    const auto before = [](const AddressSignals &a, const AddressSignals &b) {
        return a.sensorSignals != b.sensorSignals ? a.sensorSignals > b.sensorSignals : a.address < b.address;
    };
    // Limited to the list's size, as partial_sort must not be given a middle beyond the end. Only
    // the first top entries are in order afterwards; the resize drops the rest.
    const qsizetype top = std::min<qsizetype>(JournalStats::kTopAddresses, stats.topAddresses.size());
    std::partial_sort(stats.topAddresses.begin(), stats.topAddresses.begin() + top, stats.topAddresses.end(), before);
    stats.topAddresses.resize(top);
}

// The lines both assemblies skipped, in the order of the logs.
AssemblyReport merged(const AssemblyReport &events, const AssemblyReport &calls)
{
    AssemblyReport report;
    report.skippedCount = events.skippedCount + calls.skippedCount;
    report.skipped = events.skipped + calls.skipped;
    std::sort(report.skipped.begin(), report.skipped.end(), [](const SkippedLine &a, const SkippedLine &b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    // Cut only after sorting, so the lines kept are the first ones across both journals.
    // skippedCount is not reduced by the cut.
    report.skipped.resize(std::min<qsizetype>(report.skipped.size(), AssemblyReport::kListed));
    report.skippedDays = events.skippedDays; // both read the same logs
    report.cancelled = events.cancelled || calls.cancelled;
    return report;
}

// An unset delay gives an empty field, which keeps it distinct from a delay of 0 seconds.
QString delayText(const std::optional<int> &delay)
{
    return delay ? QString::number(*delay) : QString();
}

// The fields must stay in the order of the headings in statsCsvBytes, eleven of each.
QStringList csvFigures(const QString &label, const BucketFigures &figures)
{
    return {label,
            figures.first.toString(kDateForm),
            figures.last.toString(kDateForm),
            QString::number(figures.sensorSignals),
            QString::number(figures.faults),
            QString::number(figures.incoming),
            QString::number(figures.outgoing),
            QString::number(figures.calls),
            QString::number(figures.unacknowledged),
            delayText(figures.medianDelay),
            delayText(figures.delay90)};
}

} // namespace

StatsBucket chooseBucket(const QDate &first, const QDate &last)
{
    if (first > last)
        return StatsBucket::Day;
    // Tried from finest to coarsest. 1 January to 29 February 2024 is 60 days and stays in days;
    // one day more makes 61 and goes to weeks, 9 of them. Years are the fallback and have no upper
    // limit.
    for (const StatsBucket bucket : {StatsBucket::Day, StatsBucket::Week, StatsBucket::Month}) {
        if (bucketCount(bucket, first, last) <= kMaxBuckets)
            return bucket;
    }
    return StatsBucket::Year;
}

JournalStats aggregateJournals(const QDate &first, const QDate &last, const EventJournal &events,
                               const CallJournal &calls)
{
    JournalStats stats;
    stats.first = first;
    stats.last = last;
    stats.bucket = chooseBucket(first, last);
    stats.total.first = first;
    stats.total.last = last;
    Aggregation aggregation(first, last);
    aggregation.addEvents(events);
    aggregation.addCalls(calls);
    aggregation.finish(stats, events.texts());
    return stats;
}

JournalStats buildJournalStats(const Card &card, const QDate &first, const QDate &last,
                              const AssemblyControl &control)
{
    EventJournal events;
    CallJournal calls;
    const std::unique_ptr<LineAssembly> eventAssembly = makeEventAssembly(events, first);
    const std::unique_ptr<LineAssembly> callAssembly = makeCallAssembly(calls);
    // The jobs hold plain pointers, so the two owners above must live until runAssemblies returns.
    // The order matters too: the reports are read back by index, events first.
    QVector<AssemblyJob> jobs{{eventAssembly.get(), {}}, {callAssembly.get(), {}}};
    runAssemblies(card, first, last, jobs, control);
    JournalStats stats = aggregateJournals(first, last, events, calls);
    stats.report = merged(jobs[0].report, jobs[1].report);
    return stats;
}

// Uses the first day within the interval, so a week cut short at the start is labelled with that
// day: an interval from Wednesday 3 January 2024 begins with "03.01.24", not with its Monday.
QString bucketLabel(StatsBucket bucket, const BucketFigures &figures)
{
    switch (bucket) {
    case StatsBucket::Month:
        return figures.first.toString(QStringLiteral("MM.yyyy"));
    case StatsBucket::Year:
        return figures.first.toString(QStringLiteral("yyyy"));
    default:
        return figures.first.toString(QStringLiteral("dd.MM.yy"));
    }
}

QByteArray statsCsvBytes(const JournalStats &stats)
{
    // The export's format, its words untranslated in every language.
    QByteArray text = csvLine(untranslatedTexts({
        QT_TRANSLATE_NOOP("JournalText", "Период"),
        QT_TRANSLATE_NOOP("JournalText", "Начало"),
        QT_TRANSLATE_NOOP("JournalText", "Конец"),
        QT_TRANSLATE_NOOP("JournalText", "Сигналы датчиков"),
        QT_TRANSLATE_NOOP("JournalText", "Неисправности концентраторов"),
        QT_TRANSLATE_NOOP("JournalText", "Входящие звонки"),
        QT_TRANSLATE_NOOP("JournalText", "Исходящие звонки"),
        QT_TRANSLATE_NOOP("JournalText", "Все звонки"),
        QT_TRANSLATE_NOOP("JournalText", "Сигналы без ознакомления"),
        QT_TRANSLATE_NOOP("JournalText", "Медиана ознакомления (с)"),
        QT_TRANSLATE_NOOP("JournalText", "90-й процентиль ознакомления (с)"),
    }));
    for (const BucketFigures &figures : stats.buckets)
        text += csvLine(csvFigures(bucketLabel(stats.bucket, figures), figures));
    // Takes the same columns as a bucket's line, its two dates being the ends of the whole
    // interval.
    text += csvLine(csvFigures(QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "Итого")), stats.total));
    text += csvLine({});
    text += csvLine(untranslatedTexts({QT_TRANSLATE_NOOP("JournalText", "Адрес"),
                                       QT_TRANSLATE_NOOP("JournalText", "Сигналы датчиков")}));
    for (const AddressSignals &address : stats.topAddresses)
        text += csvLine({address.address, QString::number(address.sensorSignals)});
    return text;
}
