// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "journals/assemblyreport.h"
#include "journals/recording.h"
#include "journals/rowjournal.h"

#include <QDate>
#include <QStringList>
#include <QVector>

#include <limits>
#include <memory>
#include <vector>

class DurationCache;
struct LogDay;

extern const QStringList kCallTitles;
// The columns of kCallTitles, as numbers.
namespace CallColumn {
enum : int { Time, Direction, Address, Channel, Ack, Length, Conc, ConcCh, File };
}
extern const QString kOutgoingCall; // the direction column
extern const QString kIncomingCall;

// One PGS call: its time, direction, address and channel, the delay of the
// acknowledgement that reached it last, its concentrator and its recording,
// whose length is read after the rows.
struct CallRow
{
    static constexpr qint64 kNone = std::numeric_limits<qint64>::min();

    qint64 time = 0;      // on the journal scale
    qint64 delay = kNone; // whole seconds from the call to the acknowledgement; none when none came
    RecordingLength length; // once read: nothing for a recording that cannot be read
    bool lengthRead = false;
    // The time as the log wrote it, when that is not the usual "dd.mm.yy hh:mm:ss".
    JournalTexts::Id timeText = JournalTexts::kEmpty;
    JournalTexts::Id address = JournalTexts::kEmpty;
    JournalTexts::Id channel = JournalTexts::kEmpty;
    JournalTexts::Id concentrator = JournalTexts::kEmpty;
    JournalTexts::Id concentratorChannel = JournalTexts::kEmpty;
    JournalTexts::Id recording = JournalTexts::kEmpty; // as the log line names it
    RowKind kind = RowKind::OutgoingCall;                // or IncomingCall, UndirectedCall
};

// The call journal of an interval, one row a call in the order the logs
// wrote them. Its cells: the time, "Исх." or "Вх." (empty for a call
// without direction), the address and the channel, the acknowledgement
// delay in seconds ("0" for none), the recording's length ("m:ss", "??:??"
// when it cannot be read, empty until read), the concentrator and its
// channel, and the recording's name.
class CallJournal final : public RowJournal<CallRow, CallJournal>
{
public:
    CallJournal();
    CallJournal(const CallJournal &) = default; // the rows copied, the texts shared
    CallJournal(CallJournal &&) noexcept = default;
    CallJournal &operator=(CallJournal &&) noexcept = default;

    bool isUnacknowledged(int row) const override { return this->row(row).delay == CallRow::kNone; }
    quint32 columnKinds(int column) const override;
    int rowTexts(int row, RowTexts &texts) const override;

    // The recording's name as the log line gives it, decoded.
    QString recordingName(int row) const;

    // The texts the journal writes itself.
    struct OwnTexts
    {
        JournalTexts::Id outgoing;
        JournalTexts::Id incoming;
        JournalTexts::Id unknownLength;
    };
    const OwnTexts &ownTexts() const { return m_own; }

private:
    friend class RowJournal<CallRow, CallJournal>;
    JournalCell cellOf(const CallRow &row, int column) const;

    OwnTexts m_own;
};

// Replaces journal by the PGS calls logged from first to last, each with
// its recording's length. A call or an acknowledgement
// whose time does not read is skipped and listed in the report; so are the
// acknowledgements of a skipped call, up to the next call, marked as such.
// Errors as buildEventJournal.
AssemblyReport buildCallJournal(const Card &card, const QDate &first, const QDate &last, CallJournal &journal,
                                const AssemblyControl &control = {});
// The same, the lengths read through cache when there is one (calldurations.h).
AssemblyReport buildCallJournalCached(const Card &card, const QDate &first, const QDate &last, CallJournal &journal,
                                      DurationCache *cache, const AssemblyControl &control = {});

// The same from the logs alone, opening no recording: no length is read,
// for readRecordingLengths to read afterwards.
AssemblyReport buildCallRows(const Card &card, const QDate &first, const QDate &last, CallJournal &journal,
                             const AssemblyControl &control = {});

// The rows from logs already in memory (setLogDay), as buildCallRows: no
// recording is opened.
AssemblyReport assembleCallJournal(const QVector<LogDay> &days, CallJournal &journal);

// The recordings of a journal's rows, index i naming row i's.
QStringList callRecordings(const CallJournal &journal);

// A copy of journal with the lengths of its recordings, as
// readRecordingLengths gives them for callRecordings: for a journal that is
// shown, and therefore read, while they were read.
std::shared_ptr<CallJournal> withRecordingLengths(const CallJournal &journal,
                                                  const std::vector<RecordingLength> &lengths);
