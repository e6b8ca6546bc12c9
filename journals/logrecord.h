// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// One record of the telephone's daily logs ("yy-mm-dd.log" in the card
// folder, one record a line), parsed into texts.

enum class RecordType : quint8 { Unknown, Call, Sensor, TimeChange, TurnOn, ConcentratorOff };
enum class SignalState : quint8 { Normal, Signal, Acknowledged };
enum class CallDirection : quint8 { Outgoing, Incoming, Accepted };

// Fields a kind does not use are left as they were, so one record may be
// reused line after line.
struct LogRecord
{
    QString timeText; // "dd.mm.yy " of the file's day + the time field
    QString concentrator;
    QString concentratorChannel;
    RecordType type = RecordType::Unknown;
    CallDirection direction = CallDirection::Outgoing;
    QString signal;
    QString recording;
    QString address;
    QString channel;
    QString note;
    SignalState signalState = SignalState::Normal;

    void create(const QDate &day, const QString &line); // never fails
};
