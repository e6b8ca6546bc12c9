// SPDX-License-Identifier: GPL-3.0-or-later
#include "daylogs.h"

#include "carddir.h"
#include "carderror.h"
#include "cp1251.h"
#include "journaltime.h"
#include "lognames.h"
#include "cardlines.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <future>
#include <map>

namespace {

// The day's prefix, kept when timePoint holds it already, then time.
template <typename Text, typename Field>
void writeTimePoint(Text &timePoint, const Text &prefix, Field time)
{
    const qsizetype head = prefix.size();
    const bool sameDay = timePoint.size() >= head && std::equal(prefix.begin(), prefix.end(), timePoint.cbegin());
    timePoint.resize(head + time.size());
    auto *out = timePoint.data();
    if (!sameDay)
        std::copy(prefix.begin(), prefix.end(), out);
    std::copy(time.begin(), time.end(), out + head);
}

} // namespace

QVector<LogDayFile> listLogDays(const QDate &first, const QDate &last)
{
    const QString folder = cardDir();
    std::map<QDate, QString> byDate;
    QDirIterator it(folder, {QLatin1Char('*') + kLogSuffix}, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const auto date = tryLogNameToDate(name.chopped(kLogSuffix.size()));
        if (!date || *date < first || *date > last
            || name.compare(logFileName(*date), Qt::CaseInsensitive) != 0)
            continue;
        // Of names differing only in case, the one the telephone writes wins.
        QString &path = byDate[*date];
        if (path.isEmpty() || name == logFileName(*date))
            path = folder + name;
    }
    QVector<LogDayFile> files;
    for (const auto &[date, path] : byDate) {
        if (fileExists(path))
            files.append(LogDayFile{date, path});
    }
    return files;
}

void loadLogDay(const LogDayFile &file, LogDay &day)
{
    setLogDay(file, loadTextBytes(file.path, kMaxLogBytes), day);
}

void setLogDay(const LogDayFile &file, const QByteArray &text, LogDay &day)
{
    day.date = file.date;
    day.path = file.path;
    day.prefix = dayPrefix(file.date);
    day.prefixBytes = day.prefix.toLatin1(); // digits and dots
    day.midnight = timeTextToMSecs(day, day.prefix);
    day.bytes = text;
    day.text = Cp1251::decode(day.bytes);
}

FileFailure loadDayOf(const LogDayFile &file, LogDay &day)
{
    try {
        loadLogDay(file, day);
        return std::nullopt;
    } catch (const CardError &error) {
        checkCardDir(); // a pulled card fails the whole journal, not each day
        if (fileExists(file.path) && QFileInfo(file.path).size() <= kMaxLogBytes)
            throw; // a log that is there and does not read is the card's fault to show
        return error.message();
    }
}

qint64 timeTextToMSecs(const LogDay &day, QStringView text)
{
    if (const auto msecs = dateTimeTextToMSecs(text))
        return *msecs;
    throw CardError(QStringLiteral("Журнал \"%1\": время \"%2\" не читается как дата и время")
                        .arg(day.path, text.toString()));
}

void setDelaySeconds(QString &text, qint64 from, qint64 to)
{
    char16_t digits[20];
    const char16_t *end = writeDecimal(digits, quint64(qAbs(to - from) / kMSecsPerSecond));
    text.resize(end - digits);
    std::copy(static_cast<const char16_t *>(digits), end, reinterpret_cast<char16_t *>(text.data()));
}

qint64 recordTimeMSecs(const LogDay &day, QStringView timeField, QStringView timePoint)
{
    if (timeField.isEmpty())
        return day.midnight;
    if (const auto time = timeOfDayMSecs(timeField))
        return day.midnight + *time;
    return timeTextToMSecs(day, timePoint); // throws with the whole text
}

void setTimePoint(QString &timePoint, const LogDay &day, QStringView time)
{
    writeTimePoint(timePoint, day.prefix, time);
}

void setTimePoint(QByteArray &timePoint, const LogDay &day, QByteArrayView time)
{
    writeTimePoint(timePoint, day.prefixBytes, time);
}

namespace {

// Often enough that a cancel stops a year's reading promptly.
constexpr int kLinesBetweenPolls = 256;

// The assemblies of jobs, made over their tables once cleared and titled.
std::vector<std::unique_ptr<LineAssembly>> startAssemblies(QVector<AssemblyJob> &jobs)
{
    std::vector<std::unique_ptr<LineAssembly>> assemblies;
    for (AssemblyJob &job : jobs) {
        job.table->clear();
        job.table->setTitles(job.titles);
        assemblies.push_back(job.make(*job.table));
    }
    return assemblies;
}

// Feeds every line of text, day's, to each assembly in turn; a line an
// assembly cannot use is listed in its job's report. Stops between lines
// once stop() says so.
void feedLines(const LogDay &day, QStringView text, const std::vector<std::unique_ptr<LineAssembly>> &assemblies,
               QVector<AssemblyJob> &jobs, const std::function<bool()> &stop)
{
    int number = 0;
    bool stopped = false;
    forEachLine(text, [&](QStringView line) {
        if (stopped || (++number % kLinesBetweenPolls == 0 && (stopped = stop())))
            return;
        for (size_t i = 0; i < assemblies.size(); ++i) {
            try {
                assemblies[i]->handle(day, line);
            } catch (const SkippedWithItsRecord &skipped) {
                jobs[qsizetype(i)].report.skip(day.path, number, line, skipped.message());
            } catch (const CardError &) {
                jobs[qsizetype(i)].report.skip(day.path, number, line);
            }
        }
    });
}

// Each table's row count becomes its next free row, or 2 (one empty data
// row) when no row was written.
void endAssemblies(const std::vector<std::unique_ptr<LineAssembly>> &assemblies, QVector<AssemblyJob> &jobs,
                   bool cancelled)
{
    for (size_t i = 0; i < assemblies.size(); ++i) {
        AssemblyJob &job = jobs[qsizetype(i)];
        const int next = assemblies[i]->nextRow();
        job.table->setRowCount(next == 1 ? 2 : next);
        job.report.cancelled = cancelled;
    }
}

} // namespace

void runAssemblies(const QDate &first, const QDate &last, QVector<AssemblyJob> &jobs, const AssemblyControl &control)
{
    checkCardDir();
    const QVector<LogDayFile> files = listLogDays(first, last);
    const std::vector<std::unique_ptr<LineAssembly>> assemblies = startAssemblies(jobs);
    bool cancelled = false;
    const std::function<bool()> poll = [&control, &cancelled] {
        return cancelled = cancelled || (control.isCancelled && control.isCancelled());
    };
    // The next day is read while this one is parsed: on a card in a USB
    // reader the reading and the parsing take about as long as each other.
    struct LoadedDay
    {
        LogDay day;
        FileFailure skipped; // why the day is left out
    };
    const auto load = [&files](int index) {
        return std::async(std::launch::async, [&files, index] {
            LoadedDay loaded;
            loaded.skipped = loadDayOf(files[index], loaded.day);
            return loaded;
        });
    };
    std::future<LoadedDay> nextDay;
    if (!files.isEmpty())
        nextDay = load(0);
    for (int done = 0; done < files.size() && !poll(); ++done) {
        const LoadedDay loaded = nextDay.get();
        if (done + 1 < files.size())
            nextDay = load(done + 1);
        if (loaded.skipped) {
            for (AssemblyJob &job : jobs)
                job.report.skipDay(files[done].path, *loaded.skipped);
        } else {
            feedLines(loaded.day, loaded.day.text, assemblies, jobs, poll);
        }
        if (control.progress)
            control.progress(done + 1, int(files.size()));
    }
    endAssemblies(assemblies, jobs, cancelled);
}

void assembleDays(const QVector<LogDay> &days, QVector<AssemblyJob> &jobs)
{
    const std::vector<std::unique_ptr<LineAssembly>> assemblies = startAssemblies(jobs);
    for (const LogDay &day : days)
        feedLines(day, day.text, assemblies, jobs, [] { return false; });
    endAssemblies(assemblies, jobs, false);
}
