// SPDX-License-Identifier: GPL-3.0-or-later
#include "calljournal.h"

#include "daylogs.h"
#include "folderindex.h"
#include "journaltable.h"
#include "loglinefields.h"
#include "recording.h"

const QStringList kCallTitles = {
    QStringLiteral("Дата"),        QStringLiteral("Исх.\\Вх."),     QStringLiteral("Адрес"),
    QStringLiteral("Канал"),       QStringLiteral("Ознаком.(с)"),  QStringLiteral("Длительность"),
    QStringLiteral("Конц."),       QStringLiteral("Канал"),        QStringLiteral("Файл"),
};
const QString kOutgoingCall = QStringLiteral("Исх.");
const QString kIncomingCall = QStringLiteral("Вх.");

namespace {

// Builds the call journal one log line at a time; recordings are looked up
// through one folder index, so each recording folder is listed once.
class CallAssembly
{
public:
    CallAssembly(JournalTable &table, const QDate &) : m_table(table) {}

    void handle(const LogDay &day, QStringView line);
    int nextRow() const { return m_next; }

private:
    void writeCall(const LogLineFields &rec, QStringView direction);
    void acknowledge(const LogDay &day, const LogLineFields &rec);

    JournalTable &m_table;
    FolderIndex m_index;
    int m_next = 1;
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
        writeCall(rec, kOutgoingCall);
        return;
    case CallDirection::Incoming:
        writeCall(rec, kIncomingCall);
        return;
    case CallDirection::Accepted:
        acknowledge(day, rec);
        return;
    default: // a call without a direction
        writeCall(rec, {});
        return;
    }
}

void CallAssembly::writeCall(const LogLineFields &rec, QStringView direction)
{
    const QString length = recordingDuration(m_index.recordingPath(rec.recording));
    m_table.setRow(m_next++, {m_timePoint, direction, rec.address, rec.channel, kNoAck, length,
                              rec.concentrator, rec.concentratorChannel, rec.recording},
                   kDelayRoom);
}

// An acknowledgement belongs to the call written last, whatever its channel.
void CallAssembly::acknowledge(const LogDay &day, const LogLineFields &rec)
{
    if (m_next == 1)
        return;
    const int last = m_next - 1;
    const qint64 call = timeTextToMSecs(day, m_table.cell(last, CallColumn::Time));
    const qint64 at = recordTimeMSecs(day, rec.time, m_timePoint);
    setDelaySeconds(m_delay, call, at);
    m_table.setCell(last, CallColumn::Ack, m_delay);
}

} // namespace

AssemblyReport buildCallJournal(const QDate &first, const QDate &last, JournalTable &table,
                              const AssemblyControl &control)
{
    return runAssembly<CallAssembly>(first, last, table, kCallTitles, control);
}

AssemblyReport assembleCallJournal(const QVector<LogDay> &days, JournalTable &table)
{
    return assembleLogDays<CallAssembly>(days, QDate(), table, kCallTitles);
}
