// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventjournal.h"

#include "cp1251.h"
#include "daylogs.h"
#include "journalassemblies.h"
#include "journaltable.h"
#include "journaltime.h"
#include "loglinefields.h"

#include <algorithm>
#include <array>
#include <string>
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

// Texts as rows store them: one byte a character, code page 1251.
const QByteArray kSystem = Cp1251::encode(kSystemAddress);
const QByteArray kSwitchOn = Cp1251::encode(u"Включение");
const QByteArray kClockPrefix = Cp1251::encode(u"Время: ");
const QByteArray kConcentrator = Cp1251::encode(kConcentratorAddress);
const QByteArray kFault = Cp1251::encode(u"Неисправность");
const QByteArray kNoAckBytes = Cp1251::encode(kNoAck);
const QByteArray kStartedEarlier = Cp1251::encode(kStartedEarlierNote);

constexpr char16_t kDaysUnit[] = u" дн. ";

// Room for the days of any span, " дн. " and hh:mm:ss.
using DurationBuffer = std::array<char16_t, 40>;
using DurationBytes = std::array<char, 40>;

// Whole days (at least two digits), " дн. " and hh:mm:ss of the span from..to,
// written into buffer.
QStringView writeDuration(DurationBuffer &buffer, qint64 from, qint64 to)
{
    const quint64 total = quint64(qAbs(from - to) / kMSecsPerSecond);
    const quint64 days = total / kSecondsPerDay;
    const quint64 rest = total - days * kSecondsPerDay;
    char16_t *out = writeDecimal(buffer.data(), days, 2);
    out = std::copy(std::begin(kDaysUnit), std::end(kDaysUnit) - 1, out);
    out = writeDecimal(out, rest / 3600, 2);
    *out++ = u':';
    out = writeDecimal(out, rest % 3600 / 60, 2);
    *out++ = u':';
    out = writeDecimal(out, rest % 60, 2);
    return QStringView(buffer.data(), out - buffer.data());
}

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

// Builds the event journal one log line at a time. Rows are paired with their
// ends through the open rows of each concentrator channel, so the work stays
// linear in the number of lines.
class EventAssembly
{
public:
    EventAssembly(JournalTable &table, const QDate &firstDay, std::vector<bool> *acknowledged);

    void handle(const LogDay &day, QStringView line);
    int nextRow() const { return m_next; }

private:
    void writeRow(const JournalTable::RowBytes &cells, std::optional<qint64> start, int reserve);
    QByteArrayView duration(qint64 from, qint64 to);
    void writeSystemRow(QByteArrayView channel);
    void signalChange(const LogDay &day, const LogLineFields &rec, bool fault);
    void signal(const LogDay &day, const LogLineFields &rec, bool fault);
    void signalEnd(const LogDay &day, const LogLineFields &rec, bool fault);
    // Close the channel's open rows; false for a channel without rows yet.
    bool closeSensor(const std::string &key, qint64 end);
    bool closeFaults(const std::string &key, qint64 end);
    void startedEarlier(const LogDay &day, const LogLineFields &rec, bool fault);
    void close(const OpenRow &row, qint64 end);
    void acknowledge(const LogDay &day, const LogLineFields &rec);
    const std::string &keyOf(const LogDay &day, const LogLineFields &rec);

    JournalTable &m_table;
    std::vector<bool> *m_acknowledged; // rows an acknowledgement reached, when asked for
    const qint64 m_now;
    const qint64 m_firstMidnight;
    const QByteArray m_firstDayText;
    int m_next = 1;
    std::optional<qint64> m_lastStart; // start of the row written last, when read already
    QString m_timePoint;
    QByteArray m_timeBytes; // m_timePoint as rows store it
    QByteArray m_clockText;
    QString m_delay;
    DurationBuffer m_duration;
    DurationBytes m_durationBytes;
    std::string m_key;
    std::unordered_map<std::string, SensorSlot> m_sensors;
    std::unordered_map<std::string, FaultSlot> m_faults;
};

EventAssembly::EventAssembly(JournalTable &table, const QDate &firstDay, std::vector<bool> *acknowledged)
    : m_table(table),
      m_acknowledged(acknowledged),
      m_now(currentMSecs()),
      m_firstMidnight(dateToMSecs(firstDay)),
      m_firstDayText(firstDay.toString(QStringLiteral("dd.MM.yyyy")).toLatin1())
{
}

void EventAssembly::handle(const LogDay &day, QStringView line)
{
    const LogLineFields rec = LogLineFields::parse(line);
    if (rec.type != RecordType::TurnOn && rec.type != RecordType::TimeChange && rec.type != RecordType::Sensor
        && rec.type != RecordType::ConcentratorOff)
        return;
    setTimePoint(m_timePoint, day, rec.time);
    setTimePoint(m_timeBytes, day, day.bytesOf(rec.time));
    switch (rec.type) {
    case RecordType::TurnOn:
        writeSystemRow(kSwitchOn);
        return;
    case RecordType::TimeChange:
        m_clockText = kClockPrefix;
        m_clockText.append(day.bytesOf(rec.note));
        writeSystemRow(m_clockText);
        return;
    case RecordType::Sensor:
        signalChange(day, rec, false);
        return;
    default: // RecordType::ConcentratorOff
        signalChange(day, rec, true);
        return;
    }
}

// A sensor's 1 (Signal) starts a row and its 0 (Normal) ends it; a
// concentrator's fault is the other way round: 0 starts it, 1 ends it.
void EventAssembly::signalChange(const LogDay &day, const LogLineFields &rec, bool fault)
{
    const SignalState start = fault ? SignalState::Normal : SignalState::Signal;
    const SignalState end = fault ? SignalState::Signal : SignalState::Normal;
    if (rec.signalState == start)
        signal(day, rec, fault);
    else if (rec.signalState == end)
        signalEnd(day, rec, fault);
    else if (rec.signalState == SignalState::Acknowledged)
        acknowledge(day, rec);
}

// Every row leaves room for an acknowledgement delay; open rows also for their end.
void EventAssembly::writeRow(const JournalTable::RowBytes &cells, std::optional<qint64> start, int reserve)
{
    m_table.setRowBytes(m_next++, cells, reserve + kDelayRoom);
    m_lastStart = start;
}

QByteArrayView EventAssembly::duration(qint64 from, qint64 to)
{
    const QStringView text = writeDuration(m_duration, from, to);
    Cp1251::encodeExact(text, m_durationBytes.data()); // digits, ":" and " дн. "
    return QByteArrayView(m_durationBytes.data(), text.size());
}

void EventAssembly::writeSystemRow(QByteArrayView channel)
{
    writeRow({m_timeBytes, {}, kSystem, channel}, std::nullopt, 0);
}

// The channel's texts in the file's bytes, one a character, so that equal
// texts and equal keys go together.
const std::string &EventAssembly::keyOf(const LogDay &day, const LogLineFields &rec)
{
    // Length-prefixed so that no two channels share a key.
    const quint32 size = quint32(rec.concentrator.size());
    const QByteArrayView number = day.bytesOf(rec.concentrator);
    const QByteArrayView channel = day.bytesOf(rec.concentratorChannel);
    m_key.assign(reinterpret_cast<const char *>(&size), sizeof size);
    m_key.append(number.data(), number.size());
    m_key.append(channel.data(), channel.size());
    return m_key;
}

void EventAssembly::signal(const LogDay &day, const LogLineFields &rec, bool fault)
{
    const qint64 start = recordTimeMSecs(day, rec.time, m_timePoint);
    const OpenRow row{m_next, start};
    writeRow({m_timeBytes, {}, fault ? kConcentrator : day.bytesOf(rec.address),
              fault ? kFault : day.bytesOf(rec.channel), kNoAckBytes, duration(start, m_now),
              day.bytesOf(rec.concentrator), day.bytesOf(rec.concentratorChannel)},
             start, int(m_timeBytes.size()));
    if (fault)
        m_faults[keyOf(day, rec)].open.push_back(row);
    else
        m_sensors[keyOf(day, rec)] = SensorSlot{row, true};
}

// An end closes the channel's open rows; on a channel that had no row yet
// it writes one that started before the interval.
void EventAssembly::signalEnd(const LogDay &day, const LogLineFields &rec, bool fault)
{
    const qint64 end = recordTimeMSecs(day, rec.time, m_timePoint);
    const std::string &key = keyOf(day, rec);
    if (!(fault ? closeFaults(key, end) : closeSensor(key, end)))
        startedEarlier(day, rec, fault);
}

bool EventAssembly::closeSensor(const std::string &key, qint64 end)
{
    const auto found = m_sensors.find(key);
    if (found == m_sensors.end())
        return false;
    SensorSlot &slot = found->second;
    if (slot.open)
        close(slot.latest, end);
    slot.open = false;
    return true;
}

bool EventAssembly::closeFaults(const std::string &key, qint64 end)
{
    const auto found = m_faults.find(key);
    if (found == m_faults.end())
        return false;
    for (const OpenRow &row : found->second.open)
        close(row, end);
    found->second.open.clear();
    return true;
}

// An end whose start lies before the interval: the row runs from the first
// day's midnight and is closed from the outset.
void EventAssembly::startedEarlier(const LogDay &day, const LogLineFields &rec, bool fault)
{
    const qint64 end = recordTimeMSecs(day, rec.time, m_timePoint);
    const OpenRow row{m_next, m_firstMidnight};
    writeRow({m_firstDayText, m_timeBytes, fault ? kConcentrator : day.bytesOf(rec.address),
              fault ? kFault : day.bytesOf(rec.channel), kNoAckBytes, duration(m_firstMidnight, end),
              day.bytesOf(rec.concentrator), day.bytesOf(rec.concentratorChannel), kStartedEarlier},
             m_firstMidnight, 0);
    if (fault)
        m_faults[keyOf(day, rec)];
    else
        m_sensors[keyOf(day, rec)] = SensorSlot{row, false};
}

void EventAssembly::close(const OpenRow &row, qint64 end)
{
    m_table.setCellBytes(row.row, {{EventColumn::End, m_timeBytes}, {EventColumn::Duration, duration(row.start, end)}});
}

// An acknowledgement belongs to the row written last, whatever its kind.
void EventAssembly::acknowledge(const LogDay &day, const LogLineFields &rec)
{
    if (m_next == 1)
        return;
    const int last = m_next - 1;
    if (!m_lastStart)
        m_lastStart = timeTextToMSecs(day, m_table.cell(last, EventColumn::Start));
    const qint64 at = recordTimeMSecs(day, rec.time, m_timePoint);
    setDelaySeconds(m_delay, *m_lastStart, at);
    m_table.setCell(last, EventColumn::Ack, m_delay);
    if (m_acknowledged) {
        if (m_acknowledged->size() <= size_t(last))
            m_acknowledged->resize(last + 1);
        (*m_acknowledged)[last] = true;
    }
}

} // namespace

std::unique_ptr<LineAssembly> makeEventAssembly(JournalTable &table, const QDate &first,
                                                std::vector<bool> *acknowledged)
{
    return std::make_unique<LineAssemblyOf<EventAssembly>>(table, first, acknowledged);
}

QString durationText(qint64 from, qint64 to)
{
    DurationBuffer buffer;
    return writeDuration(buffer, from, to).toString();
}

AssemblyReport buildEventJournal(const QDate &first, const QDate &last, JournalTable &table,
                              const AssemblyControl &control)
{
    return runAssembly<EventAssembly>(first, last, table, kEventTitles, control, nullptr);
}

AssemblyReport assembleEventJournal(const QVector<LogDay> &days, const QDate &first, JournalTable &table)
{
    return assembleLogDays<EventAssembly>(days, first, table, kEventTitles, nullptr);
}

AssemblyReport buildEventJournalWithAcks(const QDate &first, const QDate &last, JournalTable &table,
                                         std::vector<bool> &acknowledged, const AssemblyControl &control)
{
    acknowledged.clear();
    const AssemblyReport report
        = runAssembly<EventAssembly>(first, last, table, kEventTitles, control, &acknowledged);
    acknowledged.resize(table.rowCount());
    return report;
}
