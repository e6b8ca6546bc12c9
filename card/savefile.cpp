#include "savefile.h"

#include "carddir.h"
#include "carderror.h"
#include "cardwriter.h"
#include "regularfile.h"

#include <QFile>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

} // namespace

FileFailure tryReplaceFile(const QString &path, const QByteArray &bytes)
{
    CardWriter writer(path);
    if (FileFailure failure = writer.open())
        return failure;
    if (FileFailure failure = writer.write(bytes))
        return failure;
    return writer.commit();
}

void replaceFile(const QString &path, const QByteArray &bytes)
{
    if (isCardPath(path))
        checkCardDir();
    const FileFailure failure = tryReplaceFile(path, bytes);
    if (!failure)
        return;
    if (path.isEmpty())
        throw CardError(QStringLiteral("Не удалось сохранить файл: ") + *failure);
    throw CardError(QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(path, *failure));
}

FileFailure tryCopyFile(const QString &source, const QString &target)
{
    QFile in;
    if (FileFailure unreadable = openRegularFile(in, source))
        return unreadable;
    CardWriter out(target);
    if (FileFailure failure = out.open())
        return failure;
    for (;;) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (in.error() != QFileDevice::NoError)
            return in.errorString();
        if (chunk.isEmpty())
            break;
        if (FileFailure failure = out.write(chunk))
            return failure;
    }
    return out.commit();
}
