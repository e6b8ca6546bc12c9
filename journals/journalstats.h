// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "journals/assemblyreport.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

class CallJournal;
class EventJournal;

// Figures over the journals of an interval, for the statistics page: events,
// calls and acknowledgement delays per bucket of days, and the addresses with
// the most sensor signals. They are read from the journals the assemblies
// write, so they say what the journal pages show.
//
// An event counts in the bucket of its start day. A row of an event that
// started before the interval ("*") is left out: its start and its delay are
// not known, and it counted in the interval where it started, so over
// intervals that follow one another each event counts once. Rows are told
// apart by what they record: the system's own (switch-on, clock change) are
// not counted, concentrator faults and sensor signals are.

// How many days a bucket takes. Weeks start on Monday; the first and the last
// bucket hold only the days of the interval.
enum class StatsBucket { Day, Week, Month, Year };

constexpr int kMaxBuckets = 60;

// The smallest bucket that gives at most kMaxBuckets buckets over the interval
// (years when even months give more); days when first is after last.
StatsBucket chooseBucket(const QDate &first, const QDate &last);

struct BucketFigures
{
    QDate first; // the bucket's days within the interval
    QDate last;
    int sensorSignals = 0; // sensor signals started
    int faults = 0;  // concentrator faults started
    int incoming = 0;
    int outgoing = 0;
    int calls = 0;          // incoming, outgoing and those without direction
    int unacknowledged = 0; // sensor signals that no acknowledgement reached
    // Over the acknowledged sensor signals, in whole seconds as the journal
    // shows delays, by nearest rank: the least delay that half (nine tenths)
    // of them do not exceed. None when no signal was acknowledged.
    std::optional<int> medianDelay;
    std::optional<int> delay90;
};

struct AddressSignals
{
    QString address;
    int sensorSignals = 0;
};

struct JournalStats
{
    static constexpr int kTopAddresses = 10;

    QDate first;
    QDate last;
    StatsBucket bucket = StatsBucket::Day;
    QVector<BucketFigures> buckets; // in date order, covering the interval
    BucketFigures total;            // the whole interval
    // The addresses with the most sensor signals, kTopAddresses at most, most
    // signals first, equal counts by address.
    QVector<AddressSignals> topAddresses;
    AssemblyReport report; // lines the assemblies skipped; when cancelled the figures are incomplete
};

// The figures of events and calls as the assemblies of first..last wrote them.
JournalStats aggregateJournals(const QDate &first, const QDate &last, const EventJournal &events,
                               const CallJournal &calls);

// Assembles the event and the call journal of first..last over one reading
// of the logs and aggregates them: the whole work behind the statistics page,
// on any thread. The call journal's durations are not read (no recording is
// opened): the figures do not use them. Progress counts each day once. Errors
// as buildEventJournal's.
JournalStats buildJournalStats(const Card &card, const QDate &first, const QDate &last,
                              const AssemblyControl &control = {});

// A bucket on a chart's axis and in the CSV: "dd.MM.yy" of its first day for
// days and weeks, "MM.yyyy" for months, "yyyy" for years.
QString bucketLabel(StatsBucket bucket, const BucketFigures &figures);

// The figures as CSV, in the journals' CSV form (code page 1251, ";"): a line
// per bucket and one of totals, an empty line, then the top addresses.
QByteArray statsCsvBytes(const JournalStats &stats);
