#include "savefile.h"

#include "carderror.h"

#include <QSaveFile>

namespace {

// Writes all of bytes, retrying after a short write so that the system names
// what stopped it.
bool WriteAll(QSaveFile &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

QString TryReplaceFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return QStringLiteral("не задано имя файла");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes) || !file.commit())
        return file.errorString();
    return QString();
}

void ReplaceFile(const QString &path, const QByteArray &bytes)
{
    const QString reason = TryReplaceFile(path, bytes);
    if (reason.isEmpty())
        return;
    if (path.isEmpty())
        throw CardError(QStringLiteral("Не удалось сохранить файл: ") + reason);
    throw CardError(QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(path, reason));
}
