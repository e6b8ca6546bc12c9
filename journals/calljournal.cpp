// SPDX-License-Identifier: GPL-3.0-or-later
#include "calljournal.h"

#include "calldurations.h"
#include "daylogs.h"
#include "journalassemblies.h"
#include "journaltable.h"
#include "loglinefields.h"

const QStringList kCallTitles = {
    QStringLiteral("Дата"),        QStringLiteral("Исх.\\Вх."),     QStringLiteral("Адрес"),
    QStringLiteral("Канал"),       QStringLiteral("Ознаком.(с)"),  QStringLiteral("Длительность"),
    QStringLiteral("Конц."),       QStringLiteral("Канал"),        QStringLiteral("Файл"),
};
const QString kOutgoingCall = QStringLiteral("Исх.");
const QString kIncomingCall = QStringLiteral("Вх.");
const QString kAckOfSkippedCall = QStringLiteral("подтверждение пропущенного вызова");

namespace {

// Room for the duration written into a row after the assembly.
constexpr int kDurationRoom = 8;

// Builds the call journal one log line at a time, from the logs alone: the
// duration column stays empty.
class CallAssembly
{
public:
    CallAssembly(JournalTable &table, const QDate &) : m_table(table) {}

    void handle(const LogDay &day, QStringView line);
    int nextRow() const { return m_next; }

private:
    void writeCall(const LogDay &day, const LogLineFields &rec, QStringView direction);
    void acknowledge(const LogDay &day, const LogLineFields &rec);

    JournalTable &m_table;
    int m_next = 1;
    // The last call line was skipped: the acknowledgements up to the next call
    // are its own, and must not reach the call written before it.
    bool m_callSkipped = false;
    QString m_timePoint;
    QString m_delay;
};

void CallAssembly::handle(const LogDay &day, QStringView line)
{
    const LogLineFields rec = LogLineFields::parse(line);
    if (rec.type != RecordType::Call)
        return;
    setTimePoint(m_timePoint, day, rec.time);
    switch (rec.direction) {
    case CallDirection::Outgoing:
        writeCall(day, rec, kOutgoingCall);
        return;
    case CallDirection::Incoming:
        writeCall(day, rec, kIncomingCall);
        return;
    case CallDirection::Accepted:
        acknowledge(day, rec);
        return;
    default: // a call without a direction
        writeCall(day, rec, {});
        return;
    }
}

// A call whose time does not read is skipped here, as its line, rather than
// written and found out by its acknowledgement.
void CallAssembly::writeCall(const LogDay &day, const LogLineFields &rec, QStringView direction)
{
    m_callSkipped = true;
    recordTimeMSecs(day, rec.time, m_timePoint);
    m_callSkipped = false;
    m_table.setRow(m_next++, {m_timePoint, direction, rec.address, rec.channel, kNoAck, {},
                              rec.concentrator, rec.concentratorChannel, rec.recording},
                   kDelayRoom + kDurationRoom);
}

// An acknowledgement belongs to the call written last, whatever its channel.
void CallAssembly::acknowledge(const LogDay &day, const LogLineFields &rec)
{
    if (m_callSkipped)
        throw SkippedWithItsRecord(kAckOfSkippedCall);
    if (m_next == 1)
        return;
    const int last = m_next - 1;
    const qint64 call = timeTextToMSecs(day, m_table.cell(last, CallColumn::Time));
    const qint64 at = recordTimeMSecs(day, rec.time, m_timePoint);
    setDelaySeconds(m_delay, call, at);
    m_table.setCell(last, CallColumn::Ack, m_delay);
}

} // namespace

std::unique_ptr<LineAssembly> makeCallAssembly(JournalTable &table, const QDate &first)
{
    return std::make_unique<LineAssemblyOf<CallAssembly>>(table, first);
}

AssemblyReport buildCallRows(const QDate &first, const QDate &last, JournalTable &table,
                             const AssemblyControl &control)
{
    return runAssembly<CallAssembly>(first, last, table, kCallTitles, control);
}

AssemblyReport buildCallJournal(const QDate &first, const QDate &last, JournalTable &table,
                                const AssemblyControl &control)
{
    return buildCallJournalCached(first, last, table, nullptr, control);
}

AssemblyReport buildCallJournalCached(const QDate &first, const QDate &last, JournalTable &table,
                                      DurationCache *cache, const AssemblyControl &control)
{
    AssemblyReport report = buildCallRows(first, last, table, control);
    if (report.cancelled)
        return report;
    const QStringList durations = readRecordingDurations(callRecordings(table), {}, cache, {{}, control.isCancelled, {}});
    report.cancelled = durations.isEmpty() && table.hasDataRows();
    writeCallDurations(table, durations);
    return report;
}

AssemblyReport assembleCallJournal(const QVector<LogDay> &days, JournalTable &table)
{
    return assembleLogDays<CallAssembly>(days, QDate(), table, kCallTitles);
}
