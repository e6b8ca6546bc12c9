#include "regularfile.h"

#include "carddir.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

const QString kNotRegularFile = QStringLiteral("это не обычный файл");
const QString kOutsideCard = QStringLiteral("файл лежит вне папки карты");

namespace {

QString systemReason()
{
    return qt_error_string(errno);
}

// The real path of the file open as fd, as the kernel names it; path's, links
// resolved, where the kernel does not tell.
QString realPathOf(int fd, const QString &path)
{
    char real[PATH_MAX];
    const ssize_t size = ::readlink(QByteArray("/proc/self/fd/").append(QByteArray::number(fd)).constData(), real,
                                    sizeof(real));
    if (size <= 0 || size == ssize_t(sizeof(real)))
        return QFileInfo(path).canonicalFilePath();
    return QFile::decodeName(QByteArray(real, size));
}

// Why the file open as fd may not be read, or nothing.
QString refusalOf(int fd, const QString &path)
{
    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        return systemReason();
    if (!S_ISREG(info.st_mode))
        return kNotRegularFile;
    if (IsCardPath(path) && !LiesInCard(realPathOf(fd, path)))
        return kOutsideCard;
    if (::fcntl(fd, F_SETFL, 0) != 0) // reads block again
        return systemReason();
    return QString();
}

} // namespace

QString OpenRegularFile(QFile &file, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return systemReason();
    if (!S_ISREG(info.st_mode)) // a device is not even opened
        return kNotRegularFile;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemReason();
    const QString refusal = refusalOf(fd, path);
    if (!refusal.isEmpty()) {
        ::close(fd);
        return refusal;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.errorString(); // the file closes the descriptor
    return QString();
}
