// SPDX-License-Identifier: GPL-3.0-or-later
#include "daylogs.h"

#include "carddir.h"
#include "carderror.h"
#include "cp1251.h"
#include "journaltime.h"
#include "lognames.h"
#include "stringlist.h"

#include <QDirIterator>

#include <algorithm>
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
    setLogDay(file, loadTextBytes(file.path), day);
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
