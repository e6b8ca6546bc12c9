// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/calljournal.h"

#include "card/cp1251.h"
#include "journalassemblies.h"
#include "journals/calldurations.h"
#include "journals/daylogs.h"
#include "journals/loglinefields.h"
#include "journaltext.h"
#include "journaltime.h"

// The journal's own words, untranslated: the grid, the CSV and the command
// line give them as the telephone's software writes them.
const QStringList kCallTitles = untranslatedTexts({
    QT_TRANSLATE_NOOP("JournalText", "Дата"),
    QT_TRANSLATE_NOOP("JournalText", "Исх.\\Вх."),
    QT_TRANSLATE_NOOP("JournalText", "Адрес"),
    QT_TRANSLATE_NOOP("JournalText", "Канал"),
    QT_TRANSLATE_NOOP("JournalText", "Ознаком.(с)"),
    QT_TRANSLATE_NOOP("JournalText", "Длительность"),
    QT_TRANSLATE_NOOP("JournalText", "Конц."),
    QT_TRANSLATE_NOOP("JournalText", "Канал"),
    QT_TRANSLATE_NOOP("JournalText", "Файл"),
});
// QT_TRANSLATE_NOOP marks the word for the translation tools and leaves the literal itself
// unchanged.
const QString kOutgoingCall = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "Исх."));
const QString kIncomingCall = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "Вх."));

// The ids of the journal's own words are taken once here, so that cellOf and rowTexts need no
// lookup for each row.
CallJournal::CallJournal() : m_own{textId(kOutgoingCall), textId(kIncomingCall), textId(kUnknownDuration)}
{
}

JournalCell CallJournal::cellOf(const CallRow &call, int column) const
{
    using Kind = JournalCell::Kind;
    switch (column) {
    case CallColumn::Time:
        return JournalCell::of(Kind::DateTime, call.time, call.timeText);
    case CallColumn::Direction:
        // An undirected call has an empty cell, which is why columnKinds lists Empty for this
        // column.
        if (call.kind == RowKind::UndirectedCall)
            return {};
        return JournalCell::ofText(call.kind == RowKind::OutgoingCall ? m_own.outgoing : m_own.incoming);
    case CallColumn::Address:
        return JournalCell::ofText(call.address);
    case CallColumn::Channel:
        return JournalCell::ofText(call.channel);
    case CallColumn::Ack:
        // A call without an acknowledgement shows 0, the same as one acknowledged within its first
        // second.
        return JournalCell::of(Kind::Seconds, call.delay == CallRow::kNone ? 0 : call.delay);
    case CallColumn::Length:
        // Three states: a length not read yet is an empty cell, one read in vain is -1 with the
        // unknown-duration text, and one read well is its number.
        if (!call.lengthRead)
            return {};
        return call.length ? JournalCell::of(Kind::Length, qint64(*call.length))
                           : JournalCell::of(Kind::Length, -1, m_own.unknownLength);
    case CallColumn::Conc:
        return JournalCell::ofText(call.concentrator);
    case CallColumn::ConcCh:
        return JournalCell::ofText(call.concentratorChannel);
    case CallColumn::File:
        return JournalCell::ofText(call.recording);
    default:
        return {};
    }
}

// Must agree with cellOf: a kind that a column's cells can take there has to be in the mask given
// here.
quint32 CallJournal::columnKinds(int column) const
{
    using Kind = JournalCell::Kind;
    switch (column) {
    case CallColumn::Time:
        return JournalCell::bit(Kind::DateTime);
    case CallColumn::Direction:
        return JournalCell::bit(Kind::Text) | JournalCell::bit(Kind::Empty);
    case CallColumn::Ack:
        return JournalCell::bit(Kind::Seconds);
    case CallColumn::Length:
        return JournalCell::bit(Kind::Length) | JournalCell::bit(Kind::Empty);
    default:
        return JournalCell::bit(Kind::Text);
    }
}

int CallJournal::rowTexts(int row, RowTexts &texts) const
{
    const CallRow &call = this->row(row);
    // The same choice as in cellOf; kEmpty stands in where the cell has no text, as it does below
    // for a length that is known or not read yet.
    const JournalTexts::Id direction = call.kind == RowKind::UndirectedCall ? JournalTexts::kEmpty
        : call.kind == RowKind::OutgoingCall                              ? m_own.outgoing
                                                                          : m_own.incoming;
    return putTexts(texts, {call.timeText, call.address, call.channel, call.concentrator, call.concentratorChannel,
                            call.recording, direction,
                            call.lengthRead && !call.length ? m_own.unknownLength : JournalTexts::kEmpty});
}

// A row out of range gives an empty name instead of reaching into the table.
QString CallJournal::recordingName(int row) const
{
    return row >= 0 && row < rowCount() ? texts().text(this->row(row).recording) : QString();
}

namespace {

using SkipResult = std::optional<SkipReason>;

// Builds the call journal one log line at a time, from the logs alone: no
// recording's length is read.
class CallAssembly final : public LineAssembly
{
public:
    // The journal is held by reference and filled in place, so it must outlive the assembly.
    explicit CallAssembly(CallJournal &journal) : m_journal(journal) {}

    // An empty result means that nothing is to be reported as skipped, not that a row was written.
    SkipResult handle(const LogDay &day, QByteArrayView line) override;

private:
    JournalTexts::Id intern(QByteArrayView bytes) { return m_journal.texts().intern(bytes); }
    SkipResult writeCall(const LogDay &day, const LogLineBytes &rec, RowKind kind);
    SkipResult acknowledge(const LogDay &day, const LogLineBytes &rec);

    CallJournal &m_journal;
    // The last call line was skipped: the acknowledgements up to the next call
    // are its own, and must not reach the call written before it.
    bool m_callSkipped = false;
    QByteArray m_text; // a time text being put together
};

SkipResult CallAssembly::handle(const LogDay &day, QByteArrayView line)
{
    const LogLineBytes rec = LogLineBytes::parse(line);
    // Lines of other types are passed over without a report, and they leave m_callSkipped as it
    // was.
    if (rec.type != RecordType::Call)
        return {};
    switch (rec.direction) {
    case CallDirection::Outgoing:
        return writeCall(day, rec, RowKind::OutgoingCall);
    case CallDirection::Incoming:
        return writeCall(day, rec, RowKind::IncomingCall);
    case CallDirection::Accepted:
        return acknowledge(day, rec);
    default: // a call without a direction
        return writeCall(day, rec, RowKind::UndirectedCall);
    }
}

// A call whose time does not read is skipped here, as its line, rather than
// written and found out by its acknowledgement.
SkipResult CallAssembly::writeCall(const LogDay &day, const LogLineBytes &rec, RowKind kind)
{
    // The usual form of time is tried first and needs only adding to the day's midnight;
    // recordTime is asked for the others.
    const std::optional<qint64> usual = usualTimeOfDayMSecs(rec.time);
    const std::optional<qint64> time = usual ? day.midnight + *usual : recordTime(day, rec.time);
    // Set on each call line, so a call that reads well ends the skipping of acknowledgements.
    m_callSkipped = !time;
    if (!time)
        return SkipReason::TimeUnread;
    CallRow row;
    row.kind = kind;
    row.time = *time;
    // Only an unusual time keeps its own text, put together from the day's prefix and the time as
    // logged; for a usual one timeText stays at its default.
    if (!usual) {
        m_text.resize(0); // keeping its room
        m_text.append(day.prefix);
        m_text.append(rec.time);
        row.timeText = intern(m_text);
    }
    row.address = intern(rec.address);
    row.channel = intern(rec.channel);
    row.concentrator = intern(rec.concentrator);
    row.concentratorChannel = intern(rec.concentratorChannel);
    row.recording = intern(rec.recording);
    m_journal.appendRow(row);
    return {};
}

// An acknowledgement belongs to the call written last, whatever its channel.
SkipResult CallAssembly::acknowledge(const LogDay &day, const LogLineBytes &rec)
{
    // Asked before the row count, so that the acknowledgement of a skipped first call is reported
    // too.
    if (m_callSkipped)
        return SkipReason::AckOfSkippedCall;
    // An acknowledgement before any call has no row to go to and is dropped without being counted.
    if (m_journal.rowCount() == 0)
        return {};
    const std::optional<qint64> at = recordTime(day, rec.time);
    if (!at)
        return SkipReason::TimeUnread;
    // The reference is used up before another row is appended, which could move the rows.
    CallRow &last = m_journal.row(m_journal.rowCount() - 1);
    // Taken without sign, so an acknowledgement logged 5 seconds before or after its call gives
    // 5000 ms, that is 5. A further acknowledgement overwrites the delay of the one before.
    last.delay = qAbs(*at - last.time) / kMSecsPerSecond;
    return {};
}

// Pairs rows and lengths by index, so lengths must follow the order callRecordings gave. Rows
// beyond the end of lengths stay unread, while a recording without a length still counts as read.
void setRecordingLengths(CallJournal &journal, const std::vector<RecordingLength> &lengths)
{
    for (int row = 0; row < journal.rowCount() && size_t(row) < lengths.size(); ++row) {
        journal.row(row).length = lengths[size_t(row)];
        journal.row(row).lengthRead = true;
    }
}

} // namespace

// The assembly keeps a reference to journal, which must live as long as the pointer returned.
std::unique_ptr<LineAssembly> makeCallAssembly(CallJournal &journal)
{
    return std::make_unique<CallAssembly>(journal);
}

AssemblyReport buildCallRows(const Card &card, const QDate &first, const QDate &last, CallJournal &journal,
                             const AssemblyControl &control)
{
    // Assembled aside and moved in at the end, so the caller's journal keeps its old rows until
    // the run returns. A cancelled run replaces them too, with the rows it had reached.
    CallJournal assembled;
    CallAssembly assembly(assembled);
    const AssemblyReport report = runAssembly(card, first, last, assembly, control);
    journal = std::move(assembled);
    return report;
}

AssemblyReport buildCallJournal(const Card &card, const QDate &first, const QDate &last, CallJournal &journal,
                                const AssemblyControl &control)
{
    // Without a cache the length of each recording named is read from the recording itself.
    return buildCallJournalCached(card, first, last, journal, nullptr, control);
}

AssemblyReport buildCallJournalCached(const Card &card, const QDate &first, const QDate &last, CallJournal &journal,
                                      DurationCache *cache, const AssemblyControl &control)
{
    AssemblyReport report = buildCallRows(card, first, last, journal, control);
    // The rows read so far stay in journal, with their lengths unread.
    if (report.cancelled)
        return report;
    // The empty order reads the recordings in row order. Only isCancelled is handed on:
    // control.progress counts days, and a count of recordings would mislead it.
    const std::optional<std::vector<RecordingLength>> lengths =
        readRecordingLengths(card, callRecordings(journal), {}, cache, {{}, control.isCancelled, {}});
    // Nothing comes back only when the reading was cancelled; the rows are then complete but show
    // no lengths.
    report.cancelled = !lengths;
    if (lengths)
        setRecordingLengths(journal, *lengths);
    return report;
}

AssemblyReport assembleCallJournal(const QVector<LogDay> &days, CallJournal &journal)
{
    // A fresh journal, so rows that the caller's one already holds are replaced, not added to.
    CallJournal assembled;
    CallAssembly assembly(assembled);
    const AssemblyReport report = assembleLogDays(days, assembly);
    journal = std::move(assembled);
    return report;
}

// One name per row, empty and repeated ones included, because a name's index must stay its row
// number for setRecordingLengths.
QStringList callRecordings(const CallJournal &journal)
{
    QStringList names;
    names.reserve(journal.rowCount());
    for (int row = 0; row < journal.rowCount(); ++row)
        names.append(journal.recordingName(row));
    return names;
}

// Fills a copy and leaves journal as it is, so a holder of the old one sees no row change under
// it.
std::shared_ptr<CallJournal> withRecordingLengths(const CallJournal &journal,
                                                  const std::vector<RecordingLength> &lengths)
{
    auto copy = std::make_shared<CallJournal>(journal);
    setRecordingLengths(*copy, lengths);
    return copy;
}
