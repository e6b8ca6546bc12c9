// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventjournal.h"

#include "cp1251.h"
#include "daylogs.h"
#include "journalassemblies.h"
#include "journaltime.h"
#include "loglinefields.h"

#include <unordered_map>
#include <vector>

const QStringList kEventTitles = {
    QStringLiteral("Дата"),        QStringLiteral("Дата заверш."), QStringLiteral("Адрес"),
    QStringLiteral("Канал"),       QStringLiteral("Ознаком.(с)"),  QStringLiteral("Длительн."),
    QStringLiteral("Конц."),       QStringLiteral("Канал"),        QStringLiteral("Прим."),
};
const QString kSystemAddress = QStringLiteral("СИСТЕМА");
const QString kConcentratorAddress = QStringLiteral("КОНЦЕНТРАТОР");
const QString kStartedEarlierNote = QStringLiteral("*");

namespace {

const QString kSwitchOn = QStringLiteral("Включение");
const QString kFault = QStringLiteral("Неисправность");
const QByteArray kClockPrefix = Cp1251::encode(u"Время: ");

} // namespace

EventJournal::EventJournal()
    : m_own{textId(kSystemAddress), textId(kSwitchOn), textId(kConcentratorAddress), textId(kFault),
            textId(kStartedEarlierNote)}
{
}

JournalCell EventJournal::cell(int row, int column) const
{
    using Kind = JournalCell::Kind;
    if (row < 0 || row >= rowCount())
        return {};
    const EventRow &event = m_rows[row];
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

qint64 EventJournal::storageBytes() const
{
    return m_rows.storageBytes() + texts().storageBytes();
}

namespace {

struct OpenRow
{
    int row;
    qint64 start;
};

// The latest sensor row of a concentrator channel.
struct SensorSlot
{
    OpenRow latest;
    bool open;
};

// The fault rows of a concentrator channel still open; once a row was
// written, a later end without open rows is a repeated end.
struct FaultSlot
{
    std::vector<OpenRow> open;
};

using SkipResult = std::optional<SkipReason>;

// A concentrator channel, by the numbers of its two texts.
using ChannelKey = quint64;

ChannelKey channelKey(JournalTexts::Id concentrator, JournalTexts::Id channel)
{
    return ChannelKey(concentrator) << 32 | channel;
}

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
    JournalTexts::Id timeText(const LogDay &day, QByteArrayView field);
    void writeSystemRow(const LogDay &day, const LogLineBytes &rec, JournalTexts::Id channel);
    SkipResult signalChange(const LogDay &day, const LogLineBytes &rec, bool fault);
    SkipResult signal(const LogDay &day, const LogLineBytes &rec, bool fault);
    SkipResult signalEnd(const LogDay &day, const LogLineBytes &rec, bool fault);
    // Close the channel's open rows; false for a channel without rows yet.
    bool closeSensor(ChannelKey key, qint64 end, JournalTexts::Id endText);
    bool closeFaults(ChannelKey key, qint64 end, JournalTexts::Id endText);
    EventRow eventRow(const LogLineBytes &rec, bool fault, ChannelKey key);
    ChannelKey keyOf(const LogLineBytes &rec);
    SkipResult acknowledge(const LogDay &day, const LogLineBytes &rec);

    EventJournal &m_journal;
    const EventJournal::OwnTexts m_own;
    const qint64 m_firstMidnight;
    QByteArray m_text; // a text being put together
    std::unordered_map<ChannelKey, SensorSlot> m_sensors;
    std::unordered_map<ChannelKey, FaultSlot> m_faults;
};

SkipResult EventAssembly::handle(const LogDay &day, QByteArrayView line)
{
    const LogLineBytes rec = LogLineBytes::parse(line);
    switch (rec.type) {
    case RecordType::TurnOn:
        writeSystemRow(day, rec, m_own.switchOn);
        return {};
    case RecordType::TimeChange:
        m_text = kClockPrefix;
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

// The time text of a record as its log wrote it, when a time read from it
// would not be written back the same.
JournalTexts::Id EventAssembly::timeText(const LogDay &day, QByteArrayView field)
{
    if (isUsualTimeOfDay(field))
        return JournalTexts::kEmpty;
    m_text = day.prefix;
    m_text.append(field);
    return intern(m_text);
}

// A system row shows its time as the log wrote it, also when it does not
// read as a time; such a row takes no acknowledgement.
void EventAssembly::writeSystemRow(const LogDay &day, const LogLineBytes &rec, JournalTexts::Id channel)
{
    EventRow row;
    row.kind = RowKind::SystemEvent;
    row.start = recordTime(day, rec.time).value_or(EventRow::kNone);
    row.startText = timeText(day, rec.time);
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

ChannelKey EventAssembly::keyOf(const LogLineBytes &rec)
{
    return channelKey(intern(rec.concentrator), intern(rec.concentratorChannel));
}

// A row of the record's channel (key, keyOf(rec)), its times yet to be set.
EventRow EventAssembly::eventRow(const LogLineBytes &rec, bool fault, ChannelKey key)
{
    EventRow row;
    row.kind = fault ? RowKind::ConcentratorFault : RowKind::SensorSignal;
    row.address = fault ? m_own.concentrator : intern(rec.address);
    row.channel = fault ? m_own.fault : intern(rec.channel);
    row.concentrator = JournalTexts::Id(key >> 32);
    row.concentratorChannel = JournalTexts::Id(key);
    return row;
}

SkipResult EventAssembly::signal(const LogDay &day, const LogLineBytes &rec, bool fault)
{
    const std::optional<qint64> start = recordTime(day, rec.time);
    if (!start)
        return SkipReason::TimeUnread;
    const ChannelKey key = keyOf(rec);
    EventRow row = eventRow(rec, fault, key);
    row.start = *start;
    row.startText = timeText(day, rec.time);
    const OpenRow open{m_journal.appendRow(row), *start};
    if (fault)
        m_faults[key].open.push_back(open);
    else
        m_sensors[key] = SensorSlot{open, true};
    return {};
}

// An end closes the channel's open rows; on a channel that had no row yet
// it writes one that started before the interval: it runs from the first
// day's midnight and is closed from the outset.
SkipResult EventAssembly::signalEnd(const LogDay &day, const LogLineBytes &rec, bool fault)
{
    const std::optional<qint64> end = recordTime(day, rec.time);
    if (!end)
        return SkipReason::TimeUnread;
    const ChannelKey key = keyOf(rec);
    const JournalTexts::Id endText = timeText(day, rec.time);
    if (fault ? closeFaults(key, *end, endText) : closeSensor(key, *end, endText))
        return {};
    EventRow row = eventRow(rec, fault, key);
    row.start = m_firstMidnight;
    row.startedEarlier = true;
    row.end = *end;
    row.endText = endText;
    const int written = m_journal.appendRow(row);
    if (fault)
        m_faults[key];
    else
        m_sensors[key] = SensorSlot{{written, m_firstMidnight}, false};
    return {};
}

bool EventAssembly::closeSensor(ChannelKey key, qint64 end, JournalTexts::Id endText)
{
    const auto found = m_sensors.find(key);
    if (found == m_sensors.end())
        return false;
    SensorSlot &slot = found->second;
    if (slot.open) {
        EventRow &row = m_journal.row(slot.latest.row);
        row.end = end;
        row.endText = endText;
    }
    slot.open = false;
    return true;
}

bool EventAssembly::closeFaults(ChannelKey key, qint64 end, JournalTexts::Id endText)
{
    const auto found = m_faults.find(key);
    if (found == m_faults.end())
        return false;
    for (const OpenRow &open : found->second.open) {
        EventRow &row = m_journal.row(open.row);
        row.end = end;
        row.endText = endText;
    }
    found->second.open.clear();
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

AssemblyReport buildEventJournal(const QDate &first, const QDate &last, EventJournal &journal,
                                 const AssemblyControl &control)
{
    EventJournal assembled;
    EventAssembly assembly(assembled, first);
    const AssemblyReport report = runAssembly(first, last, assembly, control);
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
