// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/logrecord.h"

#include <QByteArrayView>
#include <QStringView>

// One log line cut into its fields in place: the views point into the line,
// so a day's file is read without copying its lines. The assemblies cut the
// log's own bytes (code page 1251, one byte a character); the card check and
// LogRecord::create cut its decoded text, which gives the same fields. Never
// fails: a field the line lacks is empty, a kind or state that does not read
// is 0.
template <typename View>
struct LogLineFieldsOf
{
    View time; // field 1 as written
    View concentrator;
    View concentratorChannel;
    View signal;
    View recording;
    View address;
    View channel;
    View note;
    RecordType type = RecordType::Unknown;
    CallDirection direction = CallDirection::Outgoing;
    SignalState signalState = SignalState::Normal;

    static LogLineFieldsOf parse(View line);
};

using LogLineFields = LogLineFieldsOf<QStringView>;
using LogLineBytes = LogLineFieldsOf<QByteArrayView>;
