// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class JournalTable;

// Which rows of a journal a view shows: those meeting every condition set.
struct JournalFilter
{
    // Event journal rows by their "Адрес": the system's own ("СИСТЕМА"),
    // concentrator faults ("КОНЦЕНТРАТОР") and sensors (any other address).
    enum class Kind : quint8 { Any, Sensors, Faults, System };
    // Call journal rows by "Исх.\Вх.".
    enum class Direction : quint8 { Any, Outgoing, Incoming };

    QString text;         // some cell contains it, ignoring case; empty: any row
    QString concentrator; // "Конц." reads exactly this; empty: any
    QString address;      // "Адрес" reads exactly this; empty: any
    Kind kind = Kind::Any;
    Direction direction = Direction::Any;

    bool keepsAll() const;
    bool operator==(const JournalFilter &other) const;
    bool operator!=(const JournalFilter &other) const { return !(*this == other); }
};

// The data rows of table (numbers from 1, rising) that filter keeps. A
// filter keeping all keeps every row shown, the empty row of an empty journal
// too; a condition keeps only rows that were written. Cells are matched in the
// table's own bytes, none decoded. Polls isCancelled every few thousand rows
// and then gives what it found so far.
QVector<int> filterRows(const JournalTable &table, const JournalFilter &filter,
                        const std::function<bool()> &isCancelled = {});

// The distinct texts of "Конц." but the empty one: numbers by value, then
// any other text in code order.
QStringList concentratorNumbers(const JournalTable &table);
