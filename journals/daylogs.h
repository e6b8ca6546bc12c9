#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include "carddir.h"
#include "folderindex.h"
#include "journaltable.h"
#include "stringlist.h"

#include <functional>

// One daily log being read: its text up to the first NUL, both as the file's
// bytes and decoded. The code page gives one character a byte, so a field of
// the text has its bytes at the same position: rows take them from there
// rather than encoding the text back.
struct LogDay
{
    QDate date;
    QString path;   // the file, for messages
    QString prefix; // "dd.mm.yy " of its records' time texts
    QByteArray prefixBytes;
    qint64 midnight = 0; // the time the prefix reads back as
    QByteArray bytes;
    QString text;

    // The bytes of field, a view into text (or an empty view).
    QByteArrayView bytesOf(QStringView field) const
    {
        if (field.isEmpty()) // maybe a view of nothing, without a place in text
            return QByteArrayView(bytes.constData(), 0);
        return QByteArrayView(bytes.constData() + (field.data() - text.constData()), field.size());
    }
};

// For each day from first to last whose log file is in the card folder, loads
// the file whole and hands it to onDay, in date order; one day's text is held
// at a time. Throws CardError when a file cannot be read.
void ForEachLogDay(const QDate &first, const QDate &last, FolderIndex &index,
                   const std::function<void(const LogDay &)> &onDay);

// The time a time text stands for; throws CardError naming the day's file
// and the text when it does not read back as a date-time.
qint64 TimeTextToMSecs(const LogDay &day, QStringView text);

// The same for the time text of a record of day: timePoint, made of the day's
// prefix and the record's time field. Only the field is read, the day's part
// having been read once for the whole file.
qint64 RecordTimeMSecs(const LogDay &day, QStringView timeField, QStringView timePoint);

// Sets timePoint to the time text of a record of day whose time field is
// time, reusing timePoint's storage.
void SetTimePoint(QString &timePoint, const LogDay &day, QStringView time);
// The same in code page 1251 bytes, time being the field's bytes.
void SetTimePoint(QByteArray &timePoint, const LogDay &day, QByteArrayView time);

// Sets text to the whole seconds between two times, as the acknowledgement
// column shows them, reusing text's storage.
void SetDelaySeconds(QString &text, qint64 from, qint64 to);

// Runs one journal assembly: clears table, writes titles into row 0 and feeds
// every line of the logs from first to last to Assembly(table, index, first).
// The row count becomes the next free row, or 2 (one empty data row) when no
// row was written; an error leaves the rows written and the old row count.
// A card folder that is gone is an error before the table is touched.
template <typename Assembly>
void RunAssembly(const QDate &first, const QDate &last, JournalTable &table, const QStringList &titles)
{
    CheckCardDir();
    table.clear();
    table.setTitles(titles);
    FolderIndex index;
    Assembly assembly(table, index, first);
    ForEachLogDay(first, last, index, [&assembly](const LogDay &day) {
        ForEachLine(day.text, [&](QStringView line) { assembly.handle(day, line); });
    });
    const int next = assembly.nextRow();
    table.setRowCount(next == 1 ? 2 : next);
}
