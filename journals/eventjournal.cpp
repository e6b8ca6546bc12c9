// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/eventjournal.h"

#include "card/cp1251.h"
#include "journalassemblies.h"
#include "journals/daylogs.h"
#include "journals/loglinefields.h"
#include "journaltext.h"
#include "journaltime.h"

#include <QVarLengthArray>

#include <vector>

// The journal's own words, untranslated: the grid, the CSV and the command
// line give them as the telephone's software writes them.
const QStringList kEventTitles = untranslatedTexts({
    QT_TRANSLATE_NOOP("JournalText", "Дата"),
    QT_TRANSLATE_NOOP("JournalText", "Дата заверш."),
    QT_TRANSLATE_NOOP("JournalText", "Адрес"),
    QT_TRANSLATE_NOOP("JournalText", "Канал"),
    QT_TRANSLATE_NOOP("JournalText", "Ознаком.(с)"),
    QT_TRANSLATE_NOOP("JournalText", "Длительн."),
    QT_TRANSLATE_NOOP("JournalText", "Конц."),
    QT_TRANSLATE_NOOP("JournalText", "Канал"),
    QT_TRANSLATE_NOOP("JournalText", "Прим."),
});
const QString kSystemAddress = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "СИСТЕМА"));
const QString kConcentratorAddress = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "КОНЦЕНТРАТОР"));
const QString kStartedEarlierNote = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "*"));

namespace {

// Channels of system events, untranslated as the journal's other own words.
const QString kSwitchOn = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "Включение"));
const QString kFault = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "Неисправность"));
const QByteArray kClockPrefix = Cp1251::encode(QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "Время: ")));
constexpr int kTypicalChannelName = 32;
// Concentrators and their channels are numbered below this on every card: a
// channel of two such numbers is found by them, without looking up its texts.
constexpr int kSmallNumbers = 256;

// The value of a field that is a number below kSmallNumbers as numbers are
// written (digits, no leading zero), so that no other text gives it; -1 for
// any other field.
int smallNumber(QByteArrayView field)
{
    if (field.isEmpty() || field.size() > 3 || (field.size() > 1 && field[0] == '0'))
        return -1;
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value < kSmallNumbers ? value : -1;
}

} // namespace

EventJournal::EventJournal()
    : m_own{textId(kSystemAddress), textId(kSwitchOn), textId(kConcentratorAddress), textId(kFault),
            textId(kStartedEarlierNote)}
{
}

JournalCell EventJournal::cellOf(const EventRow &event, int column) const
{
    using Kind = JournalCell::Kind;
    const bool system = event.kind == RowKind::SystemEvent;
    switch (column) {
    case EventColumn::Start:
        if (event.startedEarlier)
            return JournalCell::of(Kind::Date, event.start);
        if (event.start == EventRow::kNone)
            return JournalCell::ofText(event.startText);
        return JournalCell::of(Kind::DateTime, event.start, event.startText);
    case EventColumn::End:
        return event.end == EventRow::kNone ? JournalCell() : JournalCell::of(Kind::DateTime, event.end, event.endText);
    case EventColumn::Address:
        return JournalCell::ofText(event.address);
    case EventColumn::Channel:
        return JournalCell::ofText(event.channel);
    case EventColumn::Ack:
        // A signal or a fault shows "0" until an acknowledgement reaches it.
        if (event.delay != EventRow::kNone || !system)
            return JournalCell::of(Kind::Seconds, event.delay == EventRow::kNone ? 0 : event.delay);
        return {};
    case EventColumn::Duration: {
        if (system)
            return {};
        const qint64 end = event.end == EventRow::kNone ? m_assembledAt : event.end;
        return JournalCell::of(Kind::Span, qAbs(end - event.start) / kMSecsPerSecond);
    }
    case EventColumn::Conc:
        return JournalCell::ofText(event.concentrator);
    case EventColumn::ConcCh:
        return JournalCell::ofText(event.concentratorChannel);
    case EventColumn::Note:
        return event.startedEarlier ? JournalCell::ofText(m_own.startedEarlier) : JournalCell();
    default:
        return {};
    }
}

quint32 EventJournal::columnKinds(int column) const
{
    using Kind = JournalCell::Kind;
    switch (column) {
    case EventColumn::Start:
        return JournalCell::bit(Kind::DateTime) | JournalCell::bit(Kind::Date) | JournalCell::bit(Kind::Text);
    case EventColumn::End:
        return JournalCell::bit(Kind::DateTime) | JournalCell::bit(Kind::Empty);
    case EventColumn::Ack:
        return JournalCell::bit(Kind::Seconds) | JournalCell::bit(Kind::Empty);
    case EventColumn::Duration:
        return JournalCell::bit(Kind::Span) | JournalCell::bit(Kind::Empty);
    case EventColumn::Note:
        return JournalCell::bit(Kind::Text) | JournalCell::bit(Kind::Empty);
    default:
        return JournalCell::bit(Kind::Text);
    }
}

int EventJournal::rowTexts(int row, RowTexts &texts) const
{
    const EventRow &event = this->row(row);
    return putTexts(texts, {event.address, event.channel, event.concentrator, event.concentratorChannel,
                            event.startText, event.endText,
                            event.startedEarlier ? m_own.startedEarlier : JournalTexts::kEmpty});
}

namespace {

using SkipResult = std::optional<SkipReason>;

// What the assembly knows of a concentrator channel: its two texts as rows
// hold them, the address and channel texts its last sensor signal gave
// (most signals of a channel give the same ones, so a line is compared with
// them before any lookup), its latest sensor row and its fault rows still
// open. A channel with a row written takes an end without an open row for a
// repeated end.
struct ChannelState
{
    JournalTexts::Id concentrator = JournalTexts::kEmpty;
    JournalTexts::Id concentratorChannel = JournalTexts::kEmpty;
    JournalTexts::Id address = JournalTexts::kEmpty;
    JournalTexts::Id channel = JournalTexts::kEmpty;
    bool hasSensorRow = false;
    bool sensorOpen = false;
    int latestSensor = 0;
    bool hasFaultRow = false;
    std::vector<int> openFaults;
};

// A record's time on the journal scale, and its time text as the log wrote
// it when the time written back would read otherwise.
struct Stamp
{
    qint64 msecs;
    JournalTexts::Id text;
};

// Builds the event journal one log line at a time. Rows are paired with their
// ends through the open rows of each concentrator channel, so the work stays
// linear in the number of lines.
class EventAssembly final : public LineAssembly
{
public:
    EventAssembly(EventJournal &journal, const QDate &firstDay)
        : m_journal(journal), m_own(journal.ownTexts()), m_firstMidnight(dateToMSecs(firstDay))
    {
        journal.setAssembledAt(currentMSecs());
    }

    SkipResult handle(const LogDay &day, QByteArrayView line) override;

private:
    JournalTexts::Id intern(QByteArrayView bytes) { return m_journal.texts().intern(bytes); }
    JournalTexts::Id writtenText(const LogDay &day, QByteArrayView field);
    std::optional<Stamp> stamp(const LogDay &day, QByteArrayView field);
    void writeSystemRow(const LogDay &day, const LogLineBytes &rec, JournalTexts::Id channel);
    SkipResult signalChange(const LogDay &day, const LogLineBytes &rec, bool fault);
    SkipResult signal(const LogDay &day, const LogLineBytes &rec, bool fault);
    SkipResult signalEnd(const LogDay &day, const LogLineBytes &rec, bool fault);
    // Close the channel's open rows; false for a channel without rows yet.
    bool closeSensor(ChannelState &state, const Stamp &end);
    bool closeFaults(ChannelState &state, const Stamp &end);
    void close(int row, const Stamp &end);
    EventRow eventRow(const LogLineBytes &rec, bool fault, ChannelState &state);
    ChannelState &channelOf(const LogLineBytes &rec);
    int namedChannel(const LogLineBytes &rec);
    JournalTexts::Id sameOrInterned(JournalTexts::Id &last, QByteArrayView bytes);
    SkipResult acknowledge(const LogDay &day, const LogLineBytes &rec);

    EventJournal &m_journal;
    const EventJournal::OwnTexts m_own;
    const qint64 m_firstMidnight;
    QByteArray m_text; // a text being put together
    // The number in m_channels of each channel of two small numbers, plus
    // one (0: none yet), by concentrator and channel; made at the first.
    std::vector<int> m_numberedChannels;
    JournalTexts m_channelNames; // each other channel's two texts as one
    std::vector<int> m_namedIndex; // the number in m_channels of each of m_channelNames but its empty text
    std::vector<ChannelState> m_channels;
};

SkipResult EventAssembly::handle(const LogDay &day, QByteArrayView line)
{
    const LogLineBytes rec = LogLineBytes::parse(line);
    switch (rec.type) {
    case RecordType::TurnOn:
        writeSystemRow(day, rec, m_own.switchOn);
        return {};
    case RecordType::TimeChange:
        m_text.resize(0);
        m_text.append(kClockPrefix);
        m_text.append(rec.note);
        writeSystemRow(day, rec, intern(m_text));
        return {};
    case RecordType::Sensor:
        return signalChange(day, rec, false);
    case RecordType::ConcentratorOff:
        return signalChange(day, rec, true);
    default:
        return {};
    }
}

// The time text of a record as its log wrote it.
JournalTexts::Id EventAssembly::writtenText(const LogDay &day, QByteArrayView field)
{
    m_text.resize(0); // keeping its room
    m_text.append(day.prefix);
    m_text.append(field);
    return intern(m_text);
}

std::optional<Stamp> EventAssembly::stamp(const LogDay &day, QByteArrayView field)
{
    if (const std::optional<qint64> usual = usualTimeOfDayMSecs(field))
        return Stamp{day.midnight + *usual, JournalTexts::kEmpty};
    const std::optional<qint64> time = recordTime(day, field);
    if (!time)
        return std::nullopt;
    return Stamp{*time, writtenText(day, field)};
}

// A system row shows its time as the log wrote it, also when it does not
// read as a time; such a row takes no acknowledgement.
void EventAssembly::writeSystemRow(const LogDay &day, const LogLineBytes &rec, JournalTexts::Id channel)
{
    EventRow row;
    row.kind = RowKind::SystemEvent;
    const std::optional<Stamp> start = stamp(day, rec.time);
    row.start = start ? start->msecs : EventRow::kNone;
    row.startText = start ? start->text : writtenText(day, rec.time);
    row.address = m_own.system;
    row.channel = channel;
    m_journal.appendRow(row);
}

// A sensor's 1 (Signal) starts a row and its 0 (Normal) ends it; a
// concentrator's fault is the other way round: 0 starts it, 1 ends it.
SkipResult EventAssembly::signalChange(const LogDay &day, const LogLineBytes &rec, bool fault)
{
    const SignalState start = fault ? SignalState::Normal : SignalState::Signal;
    const SignalState end = fault ? SignalState::Signal : SignalState::Normal;
    if (rec.signalState == start)
        return signal(day, rec, fault);
    if (rec.signalState == end)
        return signalEnd(day, rec, fault);
    if (rec.signalState == SignalState::Acknowledged)
        return acknowledge(day, rec);
    return {};
}

// The state of the record's channel, made when the channel is new.
ChannelState &EventAssembly::channelOf(const LogLineBytes &rec)
{
    const int concentrator = smallNumber(rec.concentrator);
    const int channel = smallNumber(rec.concentratorChannel);
    size_t index = 0;
    if (concentrator >= 0 && channel >= 0) {
        if (m_numberedChannels.empty())
            m_numberedChannels.resize(size_t(kSmallNumbers * kSmallNumbers));
        int &numbered = m_numberedChannels[size_t(concentrator * kSmallNumbers + channel)];
        if (numbered == 0)
            numbered = int(m_channels.size()) + 1;
        index = size_t(numbered - 1);
    } else {
        index = size_t(namedChannel(rec));
    }
    if (index == m_channels.size()) {
        m_channels.emplace_back();
        m_channels.back().concentrator = intern(rec.concentrator);
        m_channels.back().concentratorChannel = intern(rec.concentratorChannel);
    }
    return m_channels[index];
}

// The number in m_channels of a channel that is not two small numbers, new or not.
int EventAssembly::namedChannel(const LogLineBytes &rec)
{
    // The two texts hold no NUL (a log's text ends at its first), so one
    // between them keeps every pair of texts apart. Put together on the
    // stack, as they nearly always fit.
    const qsizetype size = rec.concentrator.size() + 1 + rec.concentratorChannel.size();
    QVarLengthArray<char, kTypicalChannelName> name(size);
    std::copy(rec.concentrator.begin(), rec.concentrator.end(), name.data());
    name[rec.concentrator.size()] = '\0';
    std::copy(rec.concentratorChannel.begin(), rec.concentratorChannel.end(), name.data() + rec.concentrator.size() + 1);
    const int known = m_channelNames.count();
    const JournalTexts::Id id = m_channelNames.intern(QByteArrayView(name.data(), size));
    if (int(id) < known)
        return m_namedIndex[id - 1];
    m_namedIndex.push_back(int(m_channels.size()));
    return int(m_channels.size());
}

// last when it holds bytes, else the number of bytes, kept in last.
JournalTexts::Id EventAssembly::sameOrInterned(JournalTexts::Id &last, QByteArrayView bytes)
{
    if (m_journal.texts().bytes(last) != bytes)
        last = intern(bytes);
    return last;
}

// A row of the record's channel, its times yet to be set.
EventRow EventAssembly::eventRow(const LogLineBytes &rec, bool fault, ChannelState &state)
{
    EventRow row;
    row.kind = fault ? RowKind::ConcentratorFault : RowKind::SensorSignal;
    row.address = fault ? m_own.concentrator : sameOrInterned(state.address, rec.address);
    row.channel = fault ? m_own.fault : sameOrInterned(state.channel, rec.channel);
    row.concentrator = state.concentrator;
    row.concentratorChannel = state.concentratorChannel;
    return row;
}

SkipResult EventAssembly::signal(const LogDay &day, const LogLineBytes &rec, bool fault)
{
    const std::optional<Stamp> start = stamp(day, rec.time);
    if (!start)
        return SkipReason::TimeUnread;
    ChannelState &state = channelOf(rec);
    EventRow row = eventRow(rec, fault, state);
    row.start = start->msecs;
    row.startText = start->text;
    const int open = m_journal.appendRow(row);
    if (fault) {
        state.hasFaultRow = true;
        state.openFaults.push_back(open);
    } else {
        state.hasSensorRow = true;
        state.sensorOpen = true;
        state.latestSensor = open;
    }
    return {};
}

// An end closes the channel's open rows; on a channel that had no row yet
// it writes one that started before the interval: it runs from the first
// day's midnight and is closed from the outset.
SkipResult EventAssembly::signalEnd(const LogDay &day, const LogLineBytes &rec, bool fault)
{
    const std::optional<Stamp> end = stamp(day, rec.time);
    if (!end)
        return SkipReason::TimeUnread;
    ChannelState &state = channelOf(rec);
    if (fault ? closeFaults(state, *end) : closeSensor(state, *end))
        return {};
    EventRow row = eventRow(rec, fault, state);
    row.start = m_firstMidnight;
    row.startedEarlier = true;
    row.end = end->msecs;
    row.endText = end->text;
    const int written = m_journal.appendRow(row);
    if (fault) {
        state.hasFaultRow = true;
    } else {
        state.hasSensorRow = true;
        state.sensorOpen = false;
        state.latestSensor = written;
    }
    return {};
}

void EventAssembly::close(int row, const Stamp &end)
{
    EventRow &event = m_journal.row(row);
    event.end = end.msecs;
    event.endText = end.text;
}

bool EventAssembly::closeSensor(ChannelState &state, const Stamp &end)
{
    if (!state.hasSensorRow)
        return false;
    if (state.sensorOpen)
        close(state.latestSensor, end);
    state.sensorOpen = false;
    return true;
}

bool EventAssembly::closeFaults(ChannelState &state, const Stamp &end)
{
    if (!state.hasFaultRow)
        return false;
    for (const int open : state.openFaults)
        close(open, end);
    state.openFaults.clear();
    return true;
}

// An acknowledgement belongs to the row written last, whatever its kind.
SkipResult EventAssembly::acknowledge(const LogDay &day, const LogLineBytes &rec)
{
    if (m_journal.rowCount() == 0)
        return {};
    EventRow &last = m_journal.row(m_journal.rowCount() - 1);
    const std::optional<qint64> at = recordTime(day, rec.time);
    if (last.start == EventRow::kNone || !at)
        return SkipReason::TimeUnread;
    last.delay = qAbs(*at - last.start) / kMSecsPerSecond;
    return {};
}

} // namespace

std::unique_ptr<LineAssembly> makeEventAssembly(EventJournal &journal, const QDate &first)
{
    return std::make_unique<EventAssembly>(journal, first);
}

AssemblyReport buildEventJournal(const Card &card, const QDate &first, const QDate &last, EventJournal &journal,
                                 const AssemblyControl &control)
{
    EventJournal assembled;
    EventAssembly assembly(assembled, first);
    const AssemblyReport report = runAssembly(card, first, last, assembly, control);
    journal = std::move(assembled);
    return report;
}

AssemblyReport assembleEventJournal(const QVector<LogDay> &days, const QDate &first, EventJournal &journal)
{
    EventJournal assembled;
    EventAssembly assembly(assembled, first);
    const AssemblyReport report = assembleLogDays(days, assembly);
    journal = std::move(assembled);
    return report;
}
