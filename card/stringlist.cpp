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
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text = text.left(nul);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start).toString());
    return lines;
}

QStringList LoadStringList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(path, file.errorString());
    return SplitLines(Cp1251::decode(bytes));
}

void SaveStringList(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += Cp1251::encode(line);
        bytes += "\r\n";
    }
    QSaveFile file(path);
    if (!OpenForReplace(file) || !WriteAll(file, bytes) || !file.commit())
        throw fileError(path, file.errorString());
}
