#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The telephone's daily logs ("yy-mm-dd.log" in the card folder, one record a
// line) and their records.

enum class RecordType : quint8 { Unknown, Call, Sensor, TimeChange, TurnOn, ConcentratorOff };
enum class SignalState : quint8 { Normal, Signal, Acknowledged };
enum class CallDirection : quint8 { Outgoing, Incoming, Accepted };

// One parsed log line. Fields a kind does not use are left as they were, so
// one record may be reused line after line.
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

// Journal times travel as text: "dd.mm.yy hh:mm:ss" or a date alone. Gives
// milliseconds since 1 January 0001 (local wall time), or nothing when the
// text does not read as a date-time.
std::optional<qint64> dateTimeTextToMSecs(QStringView text);

// The same scale for a day's midnight and for the system clock's local time now.
qint64 dateToMSecs(const QDate &day);
qint64 currentMSecs();

// "??:??": the duration of a recording that cannot be read.
extern const QString kUnknownDuration;

class CardLogs
{
public:
    static QString logFileName(const QDate &T1);
    // Throws CardError naming the text when it does not read as a date of the
    // years 2000 to 2099.
    static QDate logNameToDate(const QString &fname);
    // The same, giving nothing instead of throwing.
    static std::optional<QDate> tryLogNameToDate(const QString &fname);

    // First and last day of the card's log files; 0 when at least one counts,
    // -1 when none does. Names that do not read as dates of 2015 to 2099 are
    // skipped, and so is what is not a plain file (a FIFO, a device).
    int logSpan(QDate &T1, QDate &T2) const;
    // The interval the journal pages preset: the span of the logs, or today
    // alone when there are none. Throws as logSpan.
    void presetInterval(QDate &T1, QDate &T2) const;

    // "m:ss" from the WAV header's byte rate and data size, the data size taken
    // as no more than the file holds after its header; "??:??" when the
    // recording cannot be read, is no regular file or lies outside the card
    // folder (openRegularFile).
    QString recordingDuration(const QString &fname) const;

    // The full path of a recording named in a log line ("\" is a folder
    // separator, parts matched without regard to case), or an empty text when
    // the name is empty, too long or points outside the card folder
    // (FolderIndex::recordingPath).
    static QString recordingPath(const QString &nameWav);
};
