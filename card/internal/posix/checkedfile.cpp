// SPDX-License-Identifier: GPL-3.0-or-later
// A checked file on a POSIX system: stat before a non-blocking open, fstat
// after it, the real path from /proc/self/fd.
#include "checkedfile.h"

#include "card/cardtext.h"
#include "card/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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
QString refusalOf(int fd, const CardPath &path, struct stat &info)
{
    if (::fstat(fd, &info) != 0)
        return systemReason();
    if (!S_ISREG(info.st_mode))
        return CardText::tr(kNotRegularFile);
    if (path.card() && !path.card()->containsRealPath(realPathOf(fd, path.path())))
        return CardText::tr(kOutsideCard);
    return QString();
}

} // namespace

CheckedFile::CheckedFile(const CardPath &path)
{
    open(path);
}

CheckedFile::~CheckedFile()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

// Opens path non-blocking when it is a regular file (a device is not even
// opened) and checks the descriptor again.
void CheckedFile::open(const CardPath &path)
{
    const QByteArray name = QFile::encodeName(path.path());
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0) {
        m_refusal = systemReason();
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_refusal = CardText::tr(kNotRegularFile);
        return;
    }
    const int opened = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        m_refusal = systemReason();
        return;
    }
    m_refusal = refusalOf(opened, path, info);
    if (!m_refusal.isEmpty()) {
        ::close(opened);
        return;
    }
    m_handle = opened;
    m_size = info.st_size;
}

bool CheckedFile::readOn(QByteArray &bytes, qint64 size)
{
    qint64 got = bytes.size();
    bytes.resize(size);
    bool failed = false;
    while (got < size) { // a regular file reads at once, non-blocking or not
        const ssize_t n = ::read(m_handle, bytes.data() + got, size_t(size - got));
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

FileFailure CheckedFile::handTo(QFile &file)
{
    const int fd = std::exchange(m_handle, FileOps::kNoHandle);
    if (::fcntl(fd, F_SETFL, 0) != 0) { // reads block again
        const QString reason = systemReason();
        ::close(fd);
        return reason;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.errorString(); // the file closes the descriptor
    return std::nullopt;
}
