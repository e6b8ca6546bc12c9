/*
 * Loads and saves whole text files as lists of lines. Loading decodes the complete file before
 * splitting it, and saving builds all the bytes before it opens the target; file failures in both
 * directions become a CardError through fileError().
 */
#include "stringlist.h"

#include "carderror.h"
#include "cp1251.h"
#include "savefile.h"

#include <QFile>
#include <QSaveFile>

namespace {

CardError fileError(const QString &path, const QString &reason)
{
    return CardError(QStringLiteral("Ошибка доступа к файлу \"%1\": %2").arg(path, reason));
}

} // namespace

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    ForEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString LoadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own and may return part of the file, so the error
    // state decides.
    if (file.error() != QFileDevice::NoError)
        throw fileError(path, file.errorString());
    return Cp1251::decode(bytes);
}

QStringList LoadStringList(const QString &path)
{
    return SplitLines(LoadText(path));
}

void SaveStringList(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += Cp1251::encode(line);
        bytes += "\r\n";
    }
    QSaveFile file(path);
    // The chain stops at the first failing step, so errorString() still describes that step.
    if (!OpenForReplace(file) || !WriteAll(file, bytes) || !file.commit())
        throw fileError(path, file.errorString());
}
