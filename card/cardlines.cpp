// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cardlines.h"

#include "card/carderror.h"
#include "card/cardtext.h"
#include "card/cp1251.h"
#include "card/regularfile.h"
#include "card/savefile.h"
#include "linewriter.h"

#include <QFile>

namespace {

// Read in pieces, so that a log the telephone pre-allocated with zeros is
// read only as far as its text goes.
constexpr qint64 kReadChunk = 256 * 1024;

CardError readError(const QString &path, const QString &reason)
{
    return CardError(CardText::tr("Не удалось прочитать файл \"%1\": %2").arg(path, reason));
}

void openForReading(QFile &file, const CardPath &path)
{
    if (const FileFailure failure = openRegularFile(file, path))
        throw readError(path.path(), *failure);
}

} // namespace

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QByteArray loadBytes(const CardPath &path)
{
    QFile file;
    openForReading(file, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw readError(path.path(), file.errorString());
    return bytes;
}

QByteArray loadTextBytes(const CardPath &path, qint64 limit)
{
    QFile file;
    openForReading(file, path);
    QByteArray bytes;
    // Room for all that may be read, taken once: growing by doubling would
    // copy a damaged file's limit into twice its size.
    bytes.reserve(limit >= 0 ? qMin(file.size(), limit + 1) : file.size());
    for (;;) {
        // One byte past the limit at most, to tell that the text runs past it.
        const qint64 wanted = limit >= 0 ? qMin<qint64>(kReadChunk, limit + 1 - bytes.size()) : kReadChunk;
        const QByteArray chunk = file.read(wanted);
        if (file.error() != QFileDevice::NoError)
            throw readError(path.path(), file.errorString());
        const qsizetype nul = chunk.indexOf('\0');
        bytes += nul < 0 ? chunk : chunk.left(nul);
        if (limit >= 0 && bytes.size() > limit)
            throw readError(path.path(), CardText::tr("файл больше %1 байт").arg(limit));
        if (nul >= 0 || chunk.isEmpty())
            break;
    }
    return bytes;
}

QString loadText(const CardPath &path)
{
    return Cp1251::decode(loadTextBytes(path));
}

QStringList readLines(const CardPath &path)
{
    return linesFromBytes(loadTextBytes(path));
}

QStringList linesFromBytes(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView text = nul < 0 ? bytes : bytes.first(nul);
    return splitLines(Cp1251::decode(text.data(), text.size()));
}

QByteArray linesToBytes(const QStringList &lines)
{
    LineWriter writer;
    for (const QString &line : lines)
        writer.writeLine(line);
    return writer.bytes();
}

void writeLines(const CardPath &path, const QStringList &lines)
{
    replaceFile(path, linesToBytes(lines));
}
