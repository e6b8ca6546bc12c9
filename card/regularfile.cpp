// SPDX-License-Identifier: GPL-3.0-or-later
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

// Why the file open as fd may not be read, or nothing; info then holds its status.
QString refusalOf(int fd, const QString &path, struct stat &info)
{
    if (::fstat(fd, &info) != 0)
        return systemReason();
    if (!S_ISREG(info.st_mode))
        return kNotRegularFile;
    if (isCardPath(path) && !liesInCard(realPathOf(fd, path)))
        return kOutsideCard;
    return QString();
}

// Opens path non-blocking when it is a regular file (a device is not even
// opened) and checks the descriptor again; fd is -1 after a refusal.
QString openChecked(const QString &path, int &fd, struct stat &info)
{
    fd = -1;
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0)
        return systemReason();
    if (!S_ISREG(info.st_mode))
        return kNotRegularFile;
    const int opened = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return systemReason();
    const QString refusal = refusalOf(opened, path, info);
    if (!refusal.isEmpty()) {
        ::close(opened);
        return refusal;
    }
    fd = opened;
    return QString();
}

// Reads on from fd until bytes holds size bytes or the file ends; false when
// a read fails.
bool readOn(int fd, QByteArray &bytes, qint64 size)
{
    qint64 got = bytes.size();
    bytes.resize(size);
    bool failed = false;
    while (got < size) { // a regular file reads at once, non-blocking or not
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        failed = n < 0;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return !failed;
}

} // namespace

FileFailure openRegularFile(QFile &file, const QString &path)
{
    int fd = -1;
    struct stat info = {};
    const QString refusal = openChecked(path, fd, info);
    if (!refusal.isEmpty())
        return refusal;
    if (::fcntl(fd, F_SETFL, 0) != 0) { // reads block again
        const QString reason = systemReason();
        ::close(fd);
        return reason;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.errorString(); // the file closes the descriptor
    return std::nullopt;
}

std::optional<FileHead> readRegularFileHead(const QString &path, qint64 size,
                                            const std::function<qint64(const FileHead &)> &wanted)
{
    int fd = -1;
    struct stat info = {};
    if (!openChecked(path, fd, info).isEmpty())
        return std::nullopt;
    FileHead head;
    head.fileSize = info.st_size;
    bool failed = !readOn(fd, head.bytes, size);
    // A short read is the end of the file: nothing more to give.
    while (!failed && wanted && head.bytes.size() == size) {
        const qint64 more = wanted(head);
        if (more <= size)
            break;
        size = more;
        failed = !readOn(fd, head.bytes, size);
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    return head;
}
