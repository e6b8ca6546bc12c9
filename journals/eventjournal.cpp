#include "eventjournal.h"

#include "daylogs.h"
#include "journal.h"
#include "journaltable.h"
#include "logrecord.h"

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

namespace {

enum EventColumn { colStart, colEnd, colAddress, colChannel, colAck, colDuration, colConc, colConcCh, colNote };

const QString kSystem = QStringLiteral("СИСТЕМА");
const QString kSwitchOn = QStringLiteral("Включение");
const QString kClockPrefix = QStringLiteral("Время: ");
const QString kConcentrator = QStringLiteral("КОНЦЕНТРАТОР");
const QString kFault = QStringLiteral("Неисправность");
const QString kNoAck = QStringLiteral("0");
const QString kStartedEarlier = QStringLiteral("*");

constexpr char16_t kDaysUnit[] = u" дн. ";
constexpr qint64 kMSecsPerSecond = 1000;
constexpr qint64 kSecondsPerDay = 86400;
constexpr int kDelayRoom = 6; // digits of an acknowledgement delay

// Room for the days of any span, " дн. " and hh:mm:ss.
using DurationBuffer = std::array<char16_t, 40>;

// Whole days (at least two digits), " дн. " and hh:mm:ss of the span T1..T2,
// written into buffer.
QStringView WriteDuration(DurationBuffer &buffer, qint64 T1, qint64 T2)
{
    const quint64 total = quint64(qAbs(T1 - T2) / kMSecsPerSecond);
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
    EventAssembly(JournalTable &table, FolderIndex &index, const QDate &firstDay);

    void handle(const LogDay &day, QStringView line);
    int nextRow() const { return m_next; }

private:
    void writeRow(const JournalTable::RowCells &cells, std::optional<qint64> start, int reserve);
    QStringView duration(qint64 from, qint64 to);
    void writeSystemRow(QStringView channel);
    void signal(const LogDay &day, const LogRecord &rec, bool fault);
    void sensorEnd(const LogDay &day, const LogRecord &rec);
    void faultEnd(const LogDay &day, const LogRecord &rec);
    void startedEarlier(const LogDay &day, const LogRecord &rec, bool fault);
    void close(const OpenRow &row, qint64 end);
    void acknowledge(const LogDay &day, const LogRecord &rec);
    const std::string &keyOf(const LogRecord &rec);

    JournalTable &m_table;
    const qint64 m_now;
    const qint64 m_firstMidnight;
    const QString m_firstDayText;
    int m_next = 1;
    std::optional<qint64> m_lastStart; // start of the row written last, when read already
    QString m_timePoint;
    QString m_delay;
    DurationBuffer m_duration;
    std::string m_key;
    std::unordered_map<std::string, SensorSlot> m_sensors;
    std::unordered_map<std::string, FaultSlot> m_faults;
};

EventAssembly::EventAssembly(JournalTable &table, FolderIndex &, const QDate &firstDay)
    : m_table(table),
      m_now(CurrentMSecs()),
      m_firstMidnight(DateToMSecs(firstDay)),
      m_firstDayText(firstDay.toString(QStringLiteral("dd.MM.yyyy")))
{
}

void EventAssembly::handle(const LogDay &day, QStringView line)
{
    const LogRecord rec = LogRecord::parse(line);
    if (rec.rType != rtTurnOn && rec.rType != rtTimeChange && rec.rType != rtSensor
        && rec.rType != rtConcOff)
        return;
    SetTimePoint(m_timePoint, day, rec.Time);
    switch (rec.rType) {
    case rtTurnOn:
        writeSystemRow(kSwitchOn);
        return;
    case rtTimeChange:
        writeSystemRow(kClockPrefix + rec.DopInfo.toString());
        return;
    case rtSensor:
        if (rec.iSignal == ssSignal)
            signal(day, rec, false);
        else if (rec.iSignal == ssNorma)
            sensorEnd(day, rec);
        else if (rec.iSignal == ssAccept)
            acknowledge(day, rec);
        return;
    default: // rtConcOff: 0 starts a fault, 1 ends it
        if (rec.iSignal == 0)
            signal(day, rec, true);
        else if (rec.iSignal == 1)
            faultEnd(day, rec);
        else if (rec.iSignal == ssAccept)
            acknowledge(day, rec);
        return;
    }
}

// Every row leaves room for an acknowledgement delay; open rows also for their end.
void EventAssembly::writeRow(const JournalTable::RowCells &cells, std::optional<qint64> start, int reserve)
{
    m_table.setRow(m_next++, cells, reserve + kDelayRoom);
    m_lastStart = start;
}

QStringView EventAssembly::duration(qint64 from, qint64 to)
{
    return WriteDuration(m_duration, from, to);
}

void EventAssembly::writeSystemRow(QStringView channel)
{
    writeRow({m_timePoint, {}, kSystem, channel}, std::nullopt, 0);
}

const std::string &EventAssembly::keyOf(const LogRecord &rec)
{
    // Length-prefixed so that no two channels share a key.
    const quint32 size = quint32(rec.ConcNum.size());
    m_key.assign(reinterpret_cast<const char *>(&size), sizeof size);
    m_key.append(reinterpret_cast<const char *>(rec.ConcNum.utf16()), rec.ConcNum.size() * 2);
    m_key.append(reinterpret_cast<const char *>(rec.ConcCh.utf16()), rec.ConcCh.size() * 2);
    return m_key;
}

void EventAssembly::signal(const LogDay &day, const LogRecord &rec, bool fault)
{
    const qint64 start = RecordTimeMSecs(day, rec.Time, m_timePoint);
    const OpenRow row{m_next, start};
    writeRow({m_timePoint, {}, fault ? kConcentrator : rec.Address, fault ? kFault : rec.Channel,
              kNoAck, duration(start, m_now), rec.ConcNum, rec.ConcCh},
             start, int(m_timePoint.size()));
    if (fault)
        m_faults[keyOf(rec)].open.push_back(row);
    else
        m_sensors[keyOf(rec)] = SensorSlot{row, true};
}

void EventAssembly::sensorEnd(const LogDay &day, const LogRecord &rec)
{
    const qint64 end = RecordTimeMSecs(day, rec.Time, m_timePoint);
    const auto found = m_sensors.find(keyOf(rec));
    if (found == m_sensors.end()) {
        startedEarlier(day, rec, false);
        return;
    }
    SensorSlot &slot = found->second;
    if (slot.open)
        close(slot.latest, end);
    slot.open = false;
}

void EventAssembly::faultEnd(const LogDay &day, const LogRecord &rec)
{
    const qint64 end = RecordTimeMSecs(day, rec.Time, m_timePoint);
    const auto found = m_faults.find(keyOf(rec));
    if (found == m_faults.end()) {
        startedEarlier(day, rec, true);
        return;
    }
    for (const OpenRow &row : found->second.open)
        close(row, end);
    found->second.open.clear();
}

// An end whose start lies before the interval: the row runs from the first
// day's midnight and is closed from the outset.
void EventAssembly::startedEarlier(const LogDay &day, const LogRecord &rec, bool fault)
{
    const qint64 end = RecordTimeMSecs(day, rec.Time, m_timePoint);
    const OpenRow row{m_next, m_firstMidnight};
    writeRow({m_firstDayText, m_timePoint, fault ? kConcentrator : rec.Address,
              fault ? kFault : rec.Channel, kNoAck, duration(m_firstMidnight, end), rec.ConcNum,
              rec.ConcCh, kStartedEarlier},
             m_firstMidnight, 0);
    if (fault)
        m_faults[keyOf(rec)];
    else
        m_sensors[keyOf(rec)] = SensorSlot{row, false};
}

void EventAssembly::close(const OpenRow &row, qint64 end)
{
    m_table.setCells(row.row, {{colEnd, m_timePoint}, {colDuration, duration(row.start, end)}});
}

// An acknowledgement belongs to the row written last, whatever its kind.
void EventAssembly::acknowledge(const LogDay &day, const LogRecord &rec)
{
    if (m_next == 1)
        return;
    const int last = m_next - 1;
    if (!m_lastStart)
        m_lastStart = TimeTextToMSecs(day, m_table.cell(last, colStart));
    const qint64 at = RecordTimeMSecs(day, rec.Time, m_timePoint);
    SetDelaySeconds(m_delay, *m_lastStart, at);
    m_table.setCell(last, colAck, m_delay);
}

} // namespace

QString DurationText(qint64 T1, qint64 T2)
{
    DurationBuffer buffer;
    return WriteDuration(buffer, T1, T2).toString();
}

void BuildEventJournal(const QDate &FirstDate, const QDate &LastDate, JournalTable &table)
{
    RunAssembly<EventAssembly>(FirstDate, LastDate, table, kEventTitles);
}
