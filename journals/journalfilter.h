// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Journal;

// Which rows of a journal a view shows: those meeting every condition set.
struct JournalFilter
{
    // Event journal rows by what they record: the system's own (shown
    // "СИСТЕМА"), concentrator faults ("КОНЦЕНТРАТОР") and sensor signals.
    enum class Kind : quint8 { Any, Sensors, Faults, System };
    // Call journal rows by "Исх.\Вх.".
    enum class Direction : quint8 { Any, Outgoing, Incoming };

    QString text;         // some cell's text contains it, ignoring case; empty: any row
    QString concentrator; // "Конц." reads exactly this; empty: any
    QString address;      // "Адрес" reads exactly this; empty: any
    Kind kind = Kind::Any;
    Direction direction = Direction::Any;

    bool keepsAll() const;
    bool operator==(const JournalFilter &other) const;
    bool operator!=(const JournalFilter &other) const { return !(*this == other); }
};

// The rows of journal (numbers from 0, rising) that filter keeps. The text
// is looked for in each cell's text as the grid shows it: in the journal's
// texts once each, and in the times, delays and durations written out only
// where the text could be part of them. Polls isCancelled every few thousand
// rows and then gives what it found so far.
QVector<int> filterRows(const Journal &journal, const JournalFilter &filter,
                        const std::function<bool()> &isCancelled = {});

// The distinct texts of "Конц." but the empty one: numbers by value, then
// any other text in code order.
QStringList concentratorNumbers(const Journal &journal);
