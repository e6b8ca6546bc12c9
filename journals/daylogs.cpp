#include "daylogs.h"

#include "carddir.h"
#include "carderror.h"
#include "folderindex.h"
#include "journal.h"
#include "logrecord.h"
#include "stringlist.h"

#include <algorithm>

namespace {

constexpr int kFirstLogYear = 2000; // the file names count years from it
constexpr qint64 kMSecsPerSecond = 1000;

} // namespace

void ForEachLogLine(const QDate &first, const QDate &last, FolderIndex &index,
                    const std::function<void(const LogDay &, QStringView)> &onLine)
{
    const QString folder = CardDir();
    LogDay day;
    for (QDate d = std::max(first, QDate(kFirstLogYear, 1, 1)); d <= last; d = d.addDays(1)) {
        day.path = index.filePath(folder, TJournal::DateToFileName(d));
        if (day.path.isEmpty())
            continue;
        day.date = d;
        day.prefix = DayPrefix(d);
        day.midnight = TimeTextToMSecs(day, day.prefix);
        const QString text = LoadText(day.path);
        ForEachLine(text, [&](QStringView line) { onLine(day, line); });
    }
}

qint64 TimeTextToMSecs(const LogDay &day, QStringView text)
{
    if (const auto msecs = DateTimeTextToMSecs(text))
        return *msecs;
    throw CardError(QStringLiteral("Журнал \"%1\": время \"%2\" не читается как дата и время")
                        .arg(day.path, text.toString()));
}

void SetDelaySeconds(QString &text, qint64 from, qint64 to)
{
    char16_t digits[20];
    const char16_t *end = writeDecimal(digits, quint64(qAbs(to - from) / kMSecsPerSecond));
    text.resize(end - digits);
    std::copy(static_cast<const char16_t *>(digits), end, reinterpret_cast<char16_t *>(text.data()));
}

qint64 RecordTimeMSecs(const LogDay &day, QStringView timeField, QStringView timePoint)
{
    if (timeField.isEmpty())
        return day.midnight;
    if (const auto time = TimeOfDayMSecs(timeField))
        return day.midnight + *time;
    return TimeTextToMSecs(day, timePoint); // throws with the whole text
}

void SetTimePoint(QString &timePoint, const LogDay &day, QStringView time)
{
    const qsizetype head = day.prefix.size();
    const bool sameDay = timePoint.size() >= head
        && std::equal(day.prefix.begin(), day.prefix.end(), timePoint.cbegin());
    timePoint.resize(head + time.size());
    QChar *out = timePoint.data();
    if (!sameDay)
        std::copy(day.prefix.begin(), day.prefix.end(), out);
    for (qsizetype i = 0; i < time.size(); ++i)
        out[head + i] = time[i];
}
