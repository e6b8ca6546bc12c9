// SPDX-License-Identifier: GPL-3.0-or-later
// A card folder's identity on a POSIX system: device and inode from fstat,
// the FAT serial through FileOps, files read relative to the open folder.
#include "cardidentity.h"

#include "card/cardfiles.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// fd itself stays open and unmoved.
QStringList CardIdentity::configurationEntries(int fd, const QString &)
{
    QStringList found;
    // Opening "." anew gives a descriptor with its own read position; a dup would share fd's, and
    // closedir closes this one without touching fd.
    const int copy = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        // A failed fdopendir has not taken the descriptor over, so it is closed here.
        if (copy >= 0)
            ::close(copy);
        return found;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        // Matched without regard to case, but kept as the folder spells it, since fileDigest opens
        // entries by that exact spelling.
        if (kConfigurationFiles.contains(name, Qt::CaseInsensitive))
            found << name;
    }
    ::closedir(dir);
    return found;
}

std::optional<QByteArray> CardIdentity::fileDigest(int fd, const QString &, const QString &entry)
{
    // Non-blocking, so that a FIFO under this name cannot hang the open; the fstat below then
    // rejects it.
    const int file = ::openat(fd, QFile::encodeName(entry).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        // An absent entry gives no digest at all, which callers can tell from one that exists but
        // cannot be read.
        if (errno == ENOENT)
            return std::nullopt;
        return unreadableDigest();
    }
    struct stat info = {};
    QByteArray bytes;
    bool read = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    if (read) {
        // Only the first kComparedBytes are read, while digestOf is also given the file's full
        // size.
        bytes.resize(std::min<qint64>(info.st_size, kComparedBytes));
        qsizetype have = 0;
        while (have < bytes.size()) {
            // A read may return less than asked: for 100 bytes, 60 and then 40 move have from 0 to
            // 60 to 100.
            const ssize_t got = ::read(file, bytes.data() + have, size_t(bytes.size() - have));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                read = got == 0; // a file that shrank meanwhile is taken as it is
                break;
            }
            have += got;
        }
        bytes.truncate(have);
    }
    ::close(file);
    return read ? digestOf(bytes, info.st_size) : unreadableDigest();
}

CardIdentity CardIdentity::of(const QString &folder, Files files)
{
    CardIdentity identity;
    // canonicalFilePath gives an empty path on failure but may leave errno unset; clearing it
    // keeps an older error from being reported, and 0 is then taken as ENOENT.
    errno = 0;
    const QString realPath = QFileInfo(folder).canonicalFilePath();
    // A canonical path holds no links, so with O_NOFOLLOW a link put in the last component's place
    // meanwhile makes the open fail.
    const int fd = realPath.isEmpty()
        ? -1
        : ::open(QFile::encodeName(realPath).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int failure = realPath.isEmpty() && errno == 0 ? ENOENT : errno;
        identity.m_failure = qt_error_string(failure);
        // Only these two errors mean no folder is there; others, such as EACCES, set the failure
        // text alone.
        identity.m_missing = failure == ENOENT || failure == ENOTDIR;
        return identity;
    }
    identity = ofOpenFolder(fd, realPath, files);
    ::close(fd);
    return identity;
}

// The descriptor stays the caller's and is not closed on either return.
CardIdentity CardIdentity::ofOpenFolder(int fd, const QString &realPath, Files files)
{
    CardIdentity identity;
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        identity.m_failure = qt_error_string(errno);
        return identity;
    }
    identity.m_realPath = realPath;
    identity.m_device = info.st_dev;
    identity.m_inode = info.st_ino;
    identity.m_volumeSerial = FileOps::current().volumeSerial(fd);
    if (files == Files::Read)
        identity.m_files = digestsIn(fd, realPath);
    return identity;
}
