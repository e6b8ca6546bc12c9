// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/logrecord.h"

#include "journals/loglinefields.h"
#include "journaltime.h"

// Fills the record from one log line. LogLineFields::parse cuts the line into views, and
// toString() copies them into the record's own strings, so the record does not depend on line
// afterwards.
void LogRecord::create(const QDate &day, const QString &line)
{
    const LogLineFields fields = LogLineFields::parse(line);
    timeText = dayPrefix(day);
    timeText += fields.time;
    concentrator = fields.concentrator.toString();
    concentratorChannel = fields.concentratorChannel.toString();
    type = fields.type;
    signal = fields.signal.toString();
    signalState = fields.signalState;
    direction = fields.direction;
    // After a call, a sensor line leaves the call's recording in place, so look at type before
    // reading these members.
    switch (type) {
    case RecordType::Call:
        recording = fields.recording.toString();
        address = fields.address.toString();
        channel = fields.channel.toString();
        break;
    case RecordType::Sensor:
        address = fields.address.toString();
        channel = fields.channel.toString();
        break;
    case RecordType::TimeChange:
        note = fields.note.toString();
        break;
    default:
        break;
    }
}
