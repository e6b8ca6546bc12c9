// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assemblyreport.h"

#include <QDate>
#include <QStringList>
#include <QVector>

class JournalTable;
struct LogDay;

extern const QStringList kCallTitles;
// The columns of kCallTitles, as numbers.
namespace CallColumn {
enum : int { Time, Direction, Address, Channel, Ack, Length, Conc, ConcCh, File };
}
extern const QString kOutgoingCall; // the direction column
extern const QString kIncomingCall;

// Clears table and fills it with the PGS calls logged from first to
// last, each with its recording's duration. An acknowledgement whose time,
// or its call's, does not read back is skipped and listed in the report.
// Errors as buildEventJournal.
AssemblyReport buildCallJournal(const QDate &first, const QDate &last, JournalTable &table,
                                const AssemblyControl &control = {});
// The same over logs already in memory (setLogDay); recordings are still
// looked up in the card folder.
AssemblyReport assembleCallJournal(const QVector<LogDay> &days, JournalTable &table);
