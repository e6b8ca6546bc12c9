// SPDX-License-Identifier: GPL-3.0-or-later
#include "logcheck.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardlines.h"
#include "card/cp1251.h"
#include "cardchecktext.h"
#include "findinglist.h"
#include "journals/loglinefields.h"
#include "journals/lognames.h"
#include "journals/recording.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

// Goes through the day logs of the card and reports names, lines and recordings that the journals
// would skip, misread or not find. run() lists the days once, checks the file names and the preset
// interval against that list, then reads each day line by line. checkDay sets m_file and m_day,
// which the line and recording checks use. On the way, recordings found on the card are gathered
// with their folders, so recordings() and recordingFolders() are complete only after run().
const QDate kFirstDay(1, 1, 1); // every day a log name can give
const QDate kLastDay(9999, 12, 31);
constexpr qsizetype kQuotedLength = 60; // a damaged line may run to megabytes

// The kinds of counted findings, translated where a finding is added.
constexpr const char *kBrokenTimes = QT_TRANSLATE_NOOP("CardCheckText", "строки журналов, время которых не читается");
constexpr const char *kUnknownRecords
    = QT_TRANSLATE_NOOP("CardCheckText", "записи журналов, которых не показывает ни один журнал");
constexpr const char *kBadRecordings = QT_TRANSLATE_NOOP("CardCheckText", "вызовы без читаемой записи");

// A log's text in a finding, one byte a character: decoded no further than shown.
QString quoted(QByteArrayView text)
{
    if (text.size() <= kQuotedLength)
        return Cp1251::decode(text.data(), text.size());
    return Cp1251::decode(text.data(), kQuotedLength) + u'…';
}

// Records whose time the event or call journal reads back: a broken time
// makes the assembly skip them (a call with its acknowledgements).
bool timeIsRead(const LogLineBytes &rec)
{
    switch (rec.type) {
    case RecordType::Sensor:
    case RecordType::ConcentratorOff:
        // Relies on the order of the SignalState values: those after Acknowledged belong to no
        // record the journals show.
        return rec.signalState <= SignalState::Acknowledged;
    case RecordType::Call:
        return true;
    default:
        return false;
    }
}

// Wider than timeIsRead: TurnOn and TimeChange records are shown as well, but a broken time does
// not make a journal skip them. checkLine uses the difference to choose its wording.
bool shownByAJournal(const LogLineBytes &rec)
{
    switch (rec.type) {
    case RecordType::Call:
    case RecordType::TurnOn:
    case RecordType::TimeChange:
        return true;
    case RecordType::Sensor:
    case RecordType::ConcentratorOff:
        return rec.signalState <= SignalState::Acknowledged;
    default:
        return false;
    }
}

// The bytes whose characters are white space, as QString trims them.
const std::array<bool, 256> kSpace = [] {
    // Worked out once for all 256 byte values, so that isBlank can test a line without decoding
    // it.
    std::array<bool, 256> space{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        space[size_t(b)] = Cp1251::decode(&byte, 1).front().isSpace();
    }
    return space;
}();

bool isBlank(QByteArrayView line)
{
    // An empty line counts as blank, since all_of holds for no elements. The cast to uchar matters
    // where char is signed: bytes from 0x80 up would give a negative index.
    return std::all_of(line.begin(), line.end(), [](char c) { return kSpace[uchar(c)]; });
}

} // namespace

void LogCheck::run()
{
    const QVector<LogDayFile> days = listLogDays(m_card, kFirstDay, kLastDay);
    checkNames(days);
    checkDefaultInterval(days);
    for (const LogDayFile &day : days)
        checkDay(day);
}

// Every "*.log" of the card that the journals do not read.
void LogCheck::checkNames(const QVector<LogDayFile> &days)
{
    // Holds the names exactly as the card spells them, so a second file differing only in case is
    // not mistaken for the one that was read.
    QSet<QString> read;
    for (const LogDayFile &day : days)
        read.insert(QFileInfo(day.path.path()).fileName());
    // Name filters ignore case unless told otherwise, so "*.LOG" files are found here too.
    const QStringList names = QDir(m_card.folder()).entryList({QLatin1Char('*') + kLogSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (read.contains(name))
            continue;
        const auto date = tryLogNameToDate(QFileInfo(name).completeBaseName());
        // Tells a second spelling of a day from a name that is no date. With "24-03-05.log" read,
        // "24-03-05.LOG" gives the same date and differs from the proper name only in case.
        const bool sameDay = date && name.compare(logFileName(*date), Qt::CaseInsensitive) == 0;
        m_findings.add(Severity::Warning, name, 0,
                       sameDay ? CardCheckText::tr("журнал этого дня уже есть под другим написанием имени: "
                                                   "журналы читают только тот")
                               : CardCheckText::tr("имя журнала не читается как дата «гг-мм-дд.log»: журналы его не "
                                                   "читают"));
    }
}

// The logs the journals read but the pages leave out of their preset interval.
void LogCheck::checkDefaultInterval(const QVector<LogDayFile> &days)
{
    const std::optional<DateInterval> span = logSpan(m_card);
    for (const LogDayFile &day : days) {
        // Without a span no day can lie inside it, so every log is reported.
        if (span && day.date >= span->first && day.date <= span->last)
            continue;
        m_findings.add(Severity::Info, QFileInfo(day.path.path()).fileName(), 0,
                       CardCheckText::tr("журнал датирован %1, раньше, чем считают страницы журналов (часы телефона "
                                         "не были установлены): в интервал по умолчанию он не входит")
                           .arg(day.date.toString(QStringLiteral("dd.MM.yyyy"))));
    }
}

void LogCheck::checkDay(const LogDayFile &file)
{
    m_file = QFileInfo(file.path.path()).fileName();
    try {
        // m_day is reused from day to day. A log that fails to load ends only its own check, and
        // run() goes on with the next.
        loadLogDay(file, m_day);
    } catch (const CardError &error) {
        m_findings.add(Severity::Error, m_file, 0, CardCheckText::tr("журнал не читается: %1").arg(error.message()));
        return;
    }
    int number = 0;
    // The number is raised before checkLine tests for a blank line, so blank lines handed over
    // count too and the first line is 1.
    forEachLogLine(m_day.bytes, [&](QByteArrayView line) { checkLine(++number, line); });
}

void LogCheck::checkLine(int number, QByteArrayView line)
{
    if (isBlank(line))
        return;
    const LogLineBytes rec = LogLineBytes::parse(line);
    // Ends the check of this line: neither the time nor the recording of a record that no journal
    // shows is looked at.
    if (!shownByAJournal(rec)) {
        addCounted(kUnknownRecords, Severity::Warning, number,
                   CardCheckText::tr("запись «%1» не читается как событие или вызов: журналы её не показывают")
                       .arg(quoted(line)));
        return;
    }
    // Does not return, so a call with a broken time still has its recording checked. One line can
    // thus give two findings, and the recording is still gathered for the unknown files check.
    if (!recordTime(m_day, rec.time)) {
        addCounted(kBrokenTimes, Severity::Error, number,
                   timeIsRead(rec)
                       ? CardCheckText::tr("время «%1» не читается: журнал пропускает эту строку").arg(quoted(rec.time))
                       : CardCheckText::tr("время «%1» не читается: журнал покажет его как есть, не по порядку "
                                           "времени, и не сосчитает задержку подтверждения")
                             .arg(quoted(rec.time)));
    }
    // Accepted calls are left out, so a missing recording name is no finding for them.
    if (rec.type == RecordType::Call && rec.direction != CallDirection::Accepted)
        checkRecording(number, rec.recording);
}

// As the call journal finds a call's recording and reads its length.
void LogCheck::checkRecording(int number, QByteArrayView nameBytes)
{
    const QString name = Cp1251::decode(nameBytes.data(), nameBytes.size());
    if (name.isEmpty()) {
        addCounted(kBadRecordings, Severity::Warning, number,
                   CardCheckText::tr("у вызова не указана запись: длительность будет «%1»").arg(kUnknownDuration));
        return;
    }
    // Tested before the name is handed to the index, so an overlong or too deep name gets its own
    // finding and is never looked up.
    if (FolderIndex::exceedsBounds(name)) {
        addCounted(kBadRecordings, Severity::Error, number,
                   CardCheckText::tr("запись «%1» названа длиннее %2 знаков или глубже %3 папок: программа её не откроет")
                       .arg(quoted(nameBytes))
                       .arg(FolderIndex::kMaxRecordingName)
                       .arg(FolderIndex::kMaxRecordingParts));
        return;
    }
    const CardPath path = m_index.recordingPath(name);
    // An empty path is how the index answers for a name that leads outside the card.
    if (path.path().isEmpty()) {
        addCounted(kBadRecordings, Severity::Error, number,
                   CardCheckText::tr("запись «%1» названа за пределами карты: программа её не откроет")
                       .arg(quoted(nameBytes)));
        return;
    }
    // Reading the length comes first, as it settles the good case at once; only after a failure
    // does isFile tell a missing recording from an unreadable one.
    if (recordingLength(path)) {
        addRecording(path);
        return;
    }
    if (!path.isFile()) {
        addCounted(kBadRecordings, Severity::Warning, number,
                   CardCheckText::tr("записи «%1» нет на карте: длительность будет «%2»")
                       .arg(quoted(nameBytes), kUnknownDuration));
        return;
    }
    // An unreadable recording is still one that a log names, so it is gathered and does not turn
    // up again among the unknown files. A missing one is not gathered.
    addRecording(path);
    addCounted(kBadRecordings, Severity::Warning, number,
               CardCheckText::tr("запись «%1» не читается (заголовок WAV неполон или без скорости потока): "
                                 "длительность будет «%2»")
                   .arg(quoted(nameBytes), kUnknownDuration));
}

void LogCheck::addCounted(const char *kind, Severity severity, int line, const QString &text)
{
    // The kind arrives as untranslated source text; its translation is what groups the findings
    // and what the summary line shows.
    m_findings.addCounted(CardCheckText::tr(kind), severity, m_file, line, text);
}

void LogCheck::addRecording(const CardPath &recording)
{
    const QString &path = recording.path();
    m_recordings.insert(path);
    const QStringView folder = QStringView(path).left(path.lastIndexOf(u'/'));
    // Comparing with the last folder spares a string copy and a set lookup for each further
    // recording in a row from the same folder.
    if (folder != m_lastFolder) {
        m_lastFolder = folder.toString();
        m_folders.insert(m_lastFolder);
    }
}
