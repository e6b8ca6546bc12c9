/*
 * Walks the day logs of a card and collects findings on what the journals would skip, show
 * differently or leave out. run() lists the days once and hands that list to the name check, the
 * interval check and then a line-by-line pass over each log. That pass loads a day into m_day,
 * parses its nonblank lines, tests their times and, for calls, follows the recording's name to a
 * file. m_file, m_day and m_timePoint carry the current place between the methods, so days and
 * lines must be taken one at a time and in order. Recordings found on the way are gathered in
 * m_recordings and their folders in m_folders.
 */
#include "logcheck.h"

#include "carddir.h"
#include "carderror.h"
#include "findinglist.h"
#include "logrecord.h"
#include "stringlist.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QDate kFirstDay(1, 1, 1); // every day a log name can give
const QDate kLastDay(9999, 12, 31);
constexpr qsizetype kQuotedLength = 60; // a damaged line may run to megabytes

const QString kBrokenTimes = QStringLiteral("строки журналов, время которых не читается");
const QString kUnknownRecords = QStringLiteral("записи журналов, которых не показывает ни один журнал");
const QString kBadRecordings = QStringLiteral("вызовы без читаемой записи");

QString Quoted(QStringView text)
{
    // A text of 60 characters is quoted whole; one of 61 is cut to its first 60 plus the ellipsis.
    return text.size() <= kQuotedLength ? text.toString() : text.left(kQuotedLength).toString() + u'…';
}

// Records whose time the event or call journal reads back: a broken time
// makes the assembly skip them.
bool TimeIsRead(const LogRecord &rec)
{
    switch (rec.rType) {
    case rtSensor:
    case rtConcOff:
        return rec.iSignal <= ssAccept;
    case rtPGS:
        return rec.rPGS == ptAccept;
    default:
        return false;
    }
}

// Wider than TimeIsRead: rtTurnOn, rtTimeChange and rtPGS records other than ptAccept pass here
// too. checkLine words a broken time by that difference: a line skipped, or a line shown with its
// time as it stands.
bool ShownByAJournal(const LogRecord &rec)
{
    switch (rec.rType) {
    case rtPGS:
    case rtTurnOn:
    case rtTimeChange:
        return true;
    case rtSensor:
    case rtConcOff:
        return rec.iSignal <= ssAccept;
    default:
        return false;
    }
}

bool IsBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

} // namespace

void LogCheck::run()
{
    const QVector<LogDayFile> days = ListLogDays(kFirstDay, kLastDay);
    checkNames(days);
    checkDefaultInterval(days);
    for (const LogDayFile &day : days)
        checkDay(day);
}

// Every "*.log" of the card that the journals do not read.
void LogCheck::checkNames(const QVector<LogDayFile> &days)
{
    QSet<QString> read;
    for (const LogDayFile &day : days)
        read.insert(QFileInfo(day.path).fileName());
    // Name filters ignore letter case unless QDir::CaseSensitive is given, so "*.LOG" files are
    // listed as well.
    const QStringList names = QDir(CardDir()).entryList({QStringLiteral("*.log")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (read.contains(name))
            continue;
        const auto date = TJournal::TryLogFilenameToDate(QFileInfo(name).completeBaseName());
        // The name parses to a date and differs from that date's usual file name at most in letter
        // case.
        const bool sameDay = date && name.compare(TJournal::DateToFileName(*date), Qt::CaseInsensitive) == 0;
        m_findings.add(Severity::Warning, name, 0,
                       sameDay ? QStringLiteral("журнал этого дня уже есть под другим написанием имени: "
                                                "журналы читают только тот")
                               : QStringLiteral("имя журнала не читается как дата «гг-мм-дд.log»: журналы его не "
                                                "читают"));
    }
}

// The logs the journals read but the pages leave out of their preset interval.
void LogCheck::checkDefaultInterval(const QVector<LogDayFile> &days)
{
    QDate first;
    QDate last;
    // A negative result nulls both dates; the isValid() test below then fails and each listed day
    // is reported.
    if (m_journal.GetFilesInterval(first, last) < 0)
        first = last = QDate();
    for (const LogDayFile &day : days) {
        if (first.isValid() && day.date >= first && day.date <= last)
            continue;
        m_findings.add(Severity::Info, QFileInfo(day.path).fileName(), 0,
                       QStringLiteral("журнал датирован %1, раньше, чем считают страницы журналов (часы телефона "
                                      "не были установлены): в интервал по умолчанию он не входит")
                           .arg(day.date.toString(QStringLiteral("dd.MM.yyyy"))));
    }
}

void LogCheck::checkDay(const LogDayFile &file)
{
    // Set before loading, so that the finding for an unreadable log and those made through
    // addCounted carry this name.
    m_file = QFileInfo(file.path).fileName();
    try {
        LoadLogDay(file, m_day);
    } catch (const CardError &error) {
        m_findings.add(Severity::Error, m_file, 0, QStringLiteral("журнал не читается: %1").arg(error.message()));
        return;
    }
    // Raised before each call, so the first line is 1. Blank lines passed to checkLine use up a
    // number too.
    int number = 0;
    ForEachLine(m_day.text, [&](QStringView line) { checkLine(++number, line); });
}

void LogCheck::checkLine(int number, QStringView line)
{
    if (IsBlank(line))
        return;
    const LogRecord rec = LogRecord::parse(line);
    if (!ShownByAJournal(rec)) {
        addCounted(kUnknownRecords, Severity::Warning, number,
                   QStringLiteral("запись «%1» не читается как событие или вызов: журналы её не показывают")
                       .arg(Quoted(line)));
        return;
    }
    // The time point must take in this record before RecordTimeMSecs works from it.
    SetTimePoint(m_timePoint, m_day, rec.Time);
    try {
        // The result is dropped: only whether it throws matters. A broken time does not end the
        // check, so the call's recording below is still looked at.
        RecordTimeMSecs(m_day, rec.Time, m_timePoint);
    } catch (const CardError &) {
        addCounted(kBrokenTimes, Severity::Error, number,
                   TimeIsRead(rec)
                       ? QStringLiteral("время «%1» не читается: журнал пропускает эту строку").arg(Quoted(rec.Time))
                       : QStringLiteral("время «%1» не читается: журнал покажет его как есть, не по порядку "
                                        "времени, и не сосчитает задержку подтверждения")
                             .arg(Quoted(rec.Time)));
    }
    if (rec.rType == rtPGS && rec.rPGS != ptAccept)
        checkRecording(number, rec.Name_WAV);
}

// As the call journal finds a call's recording and reads its length.
void LogCheck::checkRecording(int number, QStringView name)
{
    if (name.isEmpty()) {
        addCounted(kBadRecordings, Severity::Warning, number,
                   QStringLiteral("у вызова не указана запись: длительность будет «%1»").arg(kUnknownDuration));
        return;
    }
    const QString path = m_index.recordingPath(name);
    if (path.isEmpty()) {
        addCounted(kBadRecordings, Severity::Error, number,
                   QStringLiteral("запись «%1» названа за пределами карты: программа её не откроет")
                       .arg(Quoted(name)));
        return;
    }
    // The duration is tried first; only an unknown one needs FileExists to tell a missing file
    // from an unreadable one.
    if (m_journal.GetWAVFileDuration(path) != kUnknownDuration) {
        addRecording(path);
        return;
    }
    if (!FileExists(path)) {
        addCounted(kBadRecordings, Severity::Warning, number,
                   QStringLiteral("записи «%1» нет на карте: длительность будет «%2»")
                       .arg(Quoted(name), kUnknownDuration));
        return;
    }
    // The file exists although its header is not readable, so it still counts as a recording that
    // a call names.
    addRecording(path);
    addCounted(kBadRecordings, Severity::Warning, number,
               QStringLiteral("запись «%1» не читается (заголовок WAV неполон или без скорости потока): "
                              "длительность будет «%2»")
                   .arg(Quoted(name), kUnknownDuration));
}

void LogCheck::addCounted(const QString &kind, Severity severity, int line, const QString &text)
{
    m_findings.addCounted(kind, severity, m_file, line, text);
}

void LogCheck::addRecording(const QString &path)
{
    m_recordings.insert(path);
    const QStringView folder = QStringView(path).left(path.lastIndexOf(u'/'));
    // Calls in a row often share a folder: remembering the last one saves a string copy and a set
    // lookup for each.
    if (folder != m_lastFolder) {
        m_lastFolder = folder.toString();
        m_folders.insert(m_lastFolder);
    }
}
