#pragma once

#include "journal.h"

#include <QStringView>

// One log line cut into its fields in place: the views point into the line,
// so the assemblies read a day's file without copying its lines.
// LogRecord::Create is this cut, copied into texts.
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

// A record's time field, "h:m" or "h:m:s" and nothing else, in milliseconds
// of the day; nothing when it does not read so.
std::optional<qint64> timeOfDayMSecs(QStringView field);

// Appends value as two digits, with a leading zero below 10.
void appendTwoDigits(QString &out, int value);

// Writes value in decimal at out, with leading zeros up to minDigits; gives
// the end of what it wrote (at most 20 characters beyond the zeros).
char16_t *writeDecimal(char16_t *out, quint64 value, int minDigits = 1);

// "dd.mm.yy " of a log file's day: the head of its records' time texts.
QString dayPrefix(const QDate &day);
