// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/daylogs.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardlines.h"
#include "journals/lognames.h"
#include "journaltime.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

QVector<LogDayFile> listLogDays(const Card &card, const QDate &first, const QDate &last)
{
    const QString &folder = card.folder();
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
    for (const auto &[date, found] : byDate) {
        CardPath path = card.place(found);
        if (path.isFile())
            files.append(LogDayFile{date, std::move(path)});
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
    day.path = file.path.path();
    day.prefix = dayPrefix(file.date).toLatin1(); // digits, dots and a blank
    day.midnight = dateToMSecs(file.date);
    const qsizetype nul = text.indexOf('\0');
    day.bytes = nul < 0 ? text : text.left(nul);
}

FileFailure loadDayOf(const LogDayFile &file, LogDay &day)
{
    try {
        loadLogDay(file, day);
        return std::nullopt;
    } catch (const CardError &error) {
        if (const Card *card = file.path.card())
            card->check(); // a pulled card fails the whole journal, not each day
        if (file.path.isFile() && QFileInfo(file.path.path()).size() <= kMaxLogBytes)
            throw; // a log that is there and does not read is the card's fault to show
        return error.message();
    }
}

namespace {

template <typename View>
std::optional<qint64> timeOfRecord(const LogDay &day, View field)
{
    if (field.isEmpty())
        return day.midnight;
    if (const auto time = timeOfDayMSecs(field))
        return day.midnight + *time;
    return std::nullopt;
}

} // namespace

std::optional<qint64> recordTime(const LogDay &day, QByteArrayView field)
{
    if (const std::optional<qint64> usual = usualTimeOfDayMSecs(field)) // nearly every one
        return day.midnight + *usual;
    return timeOfRecord(day, field);
}

std::optional<qint64> recordTime(const LogDay &day, QStringView field)
{
    return timeOfRecord(day, field);
}

namespace {

// Often enough that a cancel stops a year's reading promptly.
constexpr int kLinesBetweenPolls = 256;

// Feeds every line of day's bytes to each assembly in turn; a line an
// assembly skips is listed in its job's report. Stops between lines once
// stop() says so.
void feedLines(const LogDay &day, QVector<AssemblyJob> &jobs, const std::function<bool()> &stop)
{
    int number = 0;
    bool stopped = false;
    forEachLogLine(day.bytes, [&](QByteArrayView line) {
        if (stopped || (++number % kLinesBetweenPolls == 0 && (stopped = stop())))
            return;
        for (AssemblyJob &job : jobs) {
            if (const std::optional<SkipReason> skipped = job.assembly->handle(day, line))
                job.report.skip(day.path, number, line, *skipped);
        }
    });
}

// A day log read, or why it is left out.
struct LoadedDay
{
    LogDay day;
    FileFailure skipped;
};

// Reads the day logs in order, each while the one before it is parsed: on a
// card in a USB reader the reading and the parsing take about as long as
// each other. One thread reads every day, a day ahead at most: a thread a
// day would cost more than the reading of a small day. A day that cannot be
// read is thrown (CardError) from next(), as loadDayOf throws it; the reader
// stops there.
class DayReader
{
public:
    explicit DayReader(const QVector<LogDayFile> &files) : m_files(files), m_thread([this] { run(); }) {}

    ~DayReader()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // The next day, once read.
    LoadedDay next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ready || m_failure; });
        if (!m_ready)
            std::rethrow_exception(m_failure);
        LoadedDay day = std::move(*m_ready);
        m_ready.reset();
        lock.unlock();
        m_changed.notify_all();
        return day;
    }

private:
    void run()
    {
        for (const LogDayFile &file : m_files) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_ready || m_stop; });
                if (m_stop)
                    return;
            }
            LoadedDay loaded;
            try {
                loaded.skipped = loadDayOf(file, loaded.day);
            } catch (...) {
                const std::lock_guard lock(m_mutex);
                m_failure = std::current_exception();
                m_changed.notify_all();
                return;
            }
            {
                const std::lock_guard lock(m_mutex);
                m_ready = std::move(loaded);
            }
            m_changed.notify_all();
        }
    }

    const QVector<LogDayFile> &m_files;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<LoadedDay> m_ready; // read, not taken yet
    std::exception_ptr m_failure;
    bool m_stop = false;
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

void runAssemblies(const Card &card, const QDate &first, const QDate &last, QVector<AssemblyJob> &jobs,
                   const AssemblyControl &control)
{
    card.check();
    const QVector<LogDayFile> files = listLogDays(card, first, last);
    bool cancelled = false;
    const std::function<bool()> poll = [&control, &cancelled] {
        return cancelled = cancelled || (control.isCancelled && control.isCancelled());
    };
    DayReader reader(files);
    for (int done = 0; done < files.size() && !poll(); ++done) {
        const LoadedDay loaded = reader.next();
        if (loaded.skipped) {
            for (AssemblyJob &job : jobs)
                job.report.skipDay(files[done].path.path(), *loaded.skipped);
        } else {
            feedLines(loaded.day, jobs, poll);
        }
        if (control.progress)
            control.progress(done + 1, int(files.size()));
    }
    for (AssemblyJob &job : jobs)
        job.report.cancelled = cancelled;
}

void assembleDays(const QVector<LogDay> &days, QVector<AssemblyJob> &jobs)
{
    for (const LogDay &day : days)
        feedLines(day, jobs, [] { return false; });
}

AssemblyReport runAssembly(const Card &card, const QDate &first, const QDate &last, LineAssembly &assembly,
                           const AssemblyControl &control)
{
    QVector<AssemblyJob> jobs{{&assembly, {}}};
    runAssemblies(card, first, last, jobs, control);
    return jobs[0].report;
}

AssemblyReport assembleLogDays(const QVector<LogDay> &days, LineAssembly &assembly)
{
    QVector<AssemblyJob> jobs{{&assembly, {}}};
    assembleDays(days, jobs);
    return jobs[0].report;
}
