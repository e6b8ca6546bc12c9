#include "calljournal.h"

#include "daylogs.h"
#include "folderindex.h"
#include "journal.h"
#include "journaltable.h"
#include "logrecord.h"

const QStringList kCallTitles = {
    QStringLiteral("Дата"),        QStringLiteral("Исх.\\Вх."),     QStringLiteral("Адрес"),
    QStringLiteral("Канал"),       QStringLiteral("Ознаком.(с)"),  QStringLiteral("Длительность"),
    QStringLiteral("Конц."),       QStringLiteral("Канал"),        QStringLiteral("Файл"),
};
const QString kOutgoingCall = QStringLiteral("Исх.");
const QString kIncomingCall = QStringLiteral("Вх.");

namespace {

const QString kNoAck = QStringLiteral("0");
constexpr int kDelayRoom = 6; // digits of an acknowledgement delay, written later

// Builds the call journal one log line at a time; recordings are looked up
// through one folder index, so each recording folder is listed once.
class CallAssembly
{
public:
    CallAssembly(JournalTable &table, const QDate &) : m_table(table) {}

    void handle(const LogDay &day, QStringView line);
    int nextRow() const { return m_next; }

private:
    void writeCall(const LogRecord &rec, QStringView direction);
    void acknowledge(const LogDay &day, const LogRecord &rec);

    JournalTable &m_table;
    TJournal m_journal;
    FolderIndex m_index;
    int m_next = 1;
    QString m_timePoint;
    QString m_delay;
};

void CallAssembly::handle(const LogDay &day, QStringView line)
{
    const LogRecord rec = LogRecord::parse(line);
    if (rec.rType != rtPGS)
        return;
    SetTimePoint(m_timePoint, day, rec.Time);
    switch (rec.rPGS) {
    case ptOut:
        writeCall(rec, kOutgoingCall);
        return;
    case ptIncm:
        writeCall(rec, kIncomingCall);
        return;
    case ptAccept:
        acknowledge(day, rec);
        return;
    default: // a call without a direction
        writeCall(rec, {});
        return;
    }
}

void CallAssembly::writeCall(const LogRecord &rec, QStringView direction)
{
    const QString length = m_journal.GetWAVFileDuration(m_index.recordingPath(rec.Name_WAV));
    m_table.setRow(m_next++, {m_timePoint, direction, rec.Address, rec.Channel, kNoAck, length,
                              rec.ConcNum, rec.ConcCh, rec.Name_WAV},
                   kDelayRoom);
}

// An acknowledgement belongs to the call written last, whatever its channel.
void CallAssembly::acknowledge(const LogDay &day, const LogRecord &rec)
{
    if (m_next == 1)
        return;
    const int last = m_next - 1;
    const qint64 call = TimeTextToMSecs(day, m_table.cell(last, CallColumn::Time));
    const qint64 at = RecordTimeMSecs(day, rec.Time, m_timePoint);
    SetDelaySeconds(m_delay, call, at);
    m_table.setCell(last, CallColumn::Ack, m_delay);
}

} // namespace

AssemblyReport BuildCallJournal(const QDate &FirstDate, const QDate &LastDate, JournalTable &table,
                              const AssemblyControl &control)
{
    return RunAssembly<CallAssembly>(FirstDate, LastDate, table, kCallTitles, control);
}
