// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "journals/assemblyreport.h"
#include "journals/rowjournal.h"

#include <QDate>
#include <QStringList>
#include <QVector>

#include <limits>

struct LogDay;

extern const QStringList kEventTitles;
// The columns of kEventTitles, as numbers.
namespace EventColumn {
enum : int { Start, End, Address, Channel, Ack, Duration, Conc, ConcCh, Note };
}
// The address column of rows that are no sensor's, and the note of a row
// whose event started before the interval.
extern const QString kSystemAddress;       // switch-on, clock change
extern const QString kConcentratorAddress; // concentrator fault
extern const QString kStartedEarlierNote;

// One event: a switch-on or a clock change (kind SystemEvent), a sensor's
// signal or a concentrator's fault, with its start, its end once the logs
// tell it, and the delay of the acknowledgement that reached it last.
struct EventRow
{
    static constexpr qint64 kNone = std::numeric_limits<qint64>::min();

    qint64 start = kNone; // on the journal scale; none for a system row whose time does not read
    qint64 end = kNone;   // none while the event is open
    qint64 delay = kNone; // whole seconds from the start to the acknowledgement; none when none came
    // The start and the end as the log wrote them, when that is not the usual
    // "dd.mm.yy hh:mm:ss"; the text of a start that does not read as a time.
    JournalTexts::Id startText = JournalTexts::kEmpty;
    JournalTexts::Id endText = JournalTexts::kEmpty;
    JournalTexts::Id address = JournalTexts::kEmpty;
    JournalTexts::Id channel = JournalTexts::kEmpty; // a switch-on's "Включение", a clock change's "Время: …"
    JournalTexts::Id concentrator = JournalTexts::kEmpty;
    JournalTexts::Id concentratorChannel = JournalTexts::kEmpty;
    RowKind kind = RowKind::SensorSignal;
    // The event's start lies before the interval: start is the first day's
    // midnight, shown as that day alone, and the note says "*".
    bool startedEarlier = false;

    bool isOpen() const { return end == kNone && kind != RowKind::SystemEvent; }
    bool isUnacknowledged() const { return delay == kNone && kind != RowKind::SystemEvent; }
};

// The event journal of an interval: what the telephone recorded about itself
// and the objects it watches, one row an event, in the order the logs wrote
// them. Its cells: the start ("dd.mm.yy hh:mm:ss", the first day alone for
// an event that started earlier), the end, the address and the channel, the
// acknowledgement delay in seconds ("0" on a signal or fault that none
// reached, empty on a system row), the duration ("dd дн. hh:mm:ss", up to
// the assembly's time while open), the concentrator and its channel, and "*"
// for an event that started earlier.
class EventJournal final : public RowJournal<EventRow, EventJournal>
{
public:
    EventJournal();

    bool isOpen(int row) const override { return this->row(row).isOpen(); }
    bool isUnacknowledged(int row) const override { return this->row(row).isUnacknowledged(); }
    quint32 columnKinds(int column) const override;
    int rowTexts(int row, RowTexts &texts) const override;

    // The time open events run to: when the assembly began.
    qint64 assembledAt() const { return m_assembledAt; }
    void setAssembledAt(qint64 msecs) { m_assembledAt = msecs; }

    // The texts the journal writes on rows that are no sensor's.
    struct OwnTexts
    {
        JournalTexts::Id system;
        JournalTexts::Id switchOn;
        JournalTexts::Id concentrator;
        JournalTexts::Id fault;
        JournalTexts::Id startedEarlier;
    };
    const OwnTexts &ownTexts() const { return m_own; }

private:
    friend class RowJournal<EventRow, EventJournal>;
    JournalCell cellOf(const EventRow &row, int column) const;

    OwnTexts m_own;
    qint64 m_assembledAt = 0;
};

// Replaces journal by the events card logged from first to last, pairing each
// start with its end through an index of open rows. A line whose time does
// not read is skipped (neither opening, closing nor acknowledging a row) and
// listed in the report. A card that is gone or a log that cannot be read
// throws CardError, and journal stays as it was.
AssemblyReport buildEventJournal(const Card &card, const QDate &first, const QDate &last, EventJournal &journal,
                                 const AssemblyControl &control = {});
// The same over logs already in memory (setLogDay), from first.
AssemblyReport assembleEventJournal(const QVector<LogDay> &days, const QDate &first, EventJournal &journal);
