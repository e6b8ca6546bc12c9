// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "logrecord.h"

#include <QStringView>

// One log line cut into its fields in place: the views point into the line,
// so the assemblies read a day's file without copying its lines.
// LogRecord::create is this cut, copied into texts. Never fails: a field the
// line lacks is empty, a kind or state that does not read is 0.
struct LogLineFields
{
    QStringView time; // field 1 as written
    QStringView concentrator;
    QStringView concentratorChannel;
    QStringView signal;
    QStringView recording;
    QStringView address;
    QStringView channel;
    QStringView note;
    RecordType type = RecordType::Unknown;
    CallDirection direction = CallDirection::Outgoing;
    SignalState signalState = SignalState::Normal;

    static LogLineFields parse(QStringView line);
};
