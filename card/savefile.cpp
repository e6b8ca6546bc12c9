#include "savefile.h"

#include "carddir.h"
#include "carderror.h"
#include "cardwriter.h"
#include "regularfile.h"

#include <QFile>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

} // namespace

QString tryReplaceFile(const QString &path, const QByteArray &bytes)
{
    CardWriter writer(path);
    if (writer.open() && writer.write(bytes) && writer.commit())
        return QString();
    return writer.errorString();
}

void replaceFile(const QString &path, const QByteArray &bytes)
{
    if (isCardPath(path))
        checkCardDir();
    const QString reason = tryReplaceFile(path, bytes);
    if (reason.isEmpty())
        return;
    if (path.isEmpty())
        throw CardError(QStringLiteral("Не удалось сохранить файл: ") + reason);
    throw CardError(QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(path, reason));
}

QString tryCopyFile(const QString &source, const QString &target)
{
    QFile in;
    const QString unreadable = openRegularFile(in, source);
    if (!unreadable.isEmpty())
        return unreadable;
    CardWriter out(target);
    if (!out.open())
        return out.errorString();
    for (;;) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (in.error() != QFileDevice::NoError)
            return in.errorString();
        if (chunk.isEmpty())
            break;
        if (!out.write(chunk))
            return out.errorString();
    }
    return out.commit() ? QString() : out.errorString();
}
