// SPDX-License-Identifier: GPL-3.0-or-later
// Log lines and journal time texts: every line parses, every text converts
// or is refused, and a record's own time text reads back when its time field
// is a clean h:m:s.
#include "journals/lognames.h"
#include "journals/logrecord.h"
#include "journaltime.h"

#include <QRegularExpression>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QDate day(2015, 1, 18);
    static const QRegularExpression cleanTime(QStringLiteral("^\\d{1,2}:\\d{1,2}:\\d{1,2}$"));
    LogRecord record;
    for (const QString &line : text.split(u'\n')) {
        record.create(day, line);
        const std::optional<qint64> time = dateTimeTextToMSecs(record.timeText);
        const QString field = record.timeText.mid(9);
        if (!time && cleanTime.match(field).hasMatch()) {
            const QStringList hms = field.split(u':');
            if (hms[0].toInt() < 24 && hms[1].toInt() < 60 && hms[2].toInt() < 60)
                std::abort();
        }
        dateTimeTextToMSecs(line);
        tryLogNameToDate(line); // what logNameToDate reads, without its throw on each line

    }
    return 0;
}
