// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardidentity.h"

#include "cardfiles.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// FAT keeps modification times to two seconds; a time read back after a
// save may be rounded either way.
constexpr time_t kTimeSlack = 2;

// The FAT volume serial of the file system holding the folder open as fd;
// none on other file systems.
std::optional<quint32> volumeSerial(int fd)
{
    __u32 serial = 0;
    if (ioctl(fd, FAT_IOCTL_GET_VOLUME_ID, &serial) != 0)
        return std::nullopt;
    return serial;
}

// The entries of the folder open as fd whose names, without regard to case,
// are the card's configuration files; fd itself stays open and unmoved.
QStringList configurationEntries(int fd)
{
    QStringList found;
    const int copy = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0)
            ::close(copy);
        return found;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (kConfigurationFiles.contains(name, Qt::CaseInsensitive))
            found << name;
    }
    ::closedir(dir);
    return found;
}

// The name of folder fd's entry spelled like name but for case; name itself
// when the file system finds it as spelled (FAT does without regard to case).
std::optional<QString> entryFor(int fd, const QString &name, struct stat *info)
{
    if (::fstatat(fd, QFile::encodeName(name).constData(), info, AT_SYMLINK_NOFOLLOW) == 0)
        return name;
    for (const QString &entry : configurationEntries(fd)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0
            && ::fstatat(fd, QFile::encodeName(entry).constData(), info, AT_SYMLINK_NOFOLLOW) == 0)
            return entry;
    }
    return std::nullopt;
}

} // namespace

bool CardIdentity::FileStamp::operator==(const FileStamp &other) const
{
    return name == other.name && size == other.size && std::abs(modified - other.modified) <= kTimeSlack;
}

QList<CardIdentity::FileStamp> CardIdentity::stampsIn(int fd)
{
    QList<FileStamp> stamps;
    for (const QString &name : kConfigurationFiles) {
        struct stat info = {};
        if (entryFor(fd, name, &info))
            stamps << FileStamp{name, info.st_size, info.st_mtim.tv_sec};
    }
    return stamps;
}

CardIdentity CardIdentity::of(const QString &folder)
{
    CardIdentity identity;
    errno = 0;
    const QString realPath = QFileInfo(folder).canonicalFilePath();
    if (realPath.isEmpty()) {
        identity.m_failure = errno ? errno : ENOENT;
        return identity;
    }
    const int fd = ::open(QFile::encodeName(realPath).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        identity.m_failure = errno;
        return identity;
    }
    struct stat info = {};
    if (::fstat(fd, &info) == 0) {
        identity.m_realPath = realPath;
        identity.m_device = info.st_dev;
        identity.m_inode = info.st_ino;
        identity.m_volumeSerial = volumeSerial(fd);
        identity.m_files = stampsIn(fd);
    } else {
        identity.m_failure = errno;
    }
    ::close(fd);
    return identity;
}

bool CardIdentity::isFolder(int fd, const struct stat &info) const
{
    return !isEmpty() && info.st_dev == m_device && info.st_ino == m_inode && sameFilesIn(fd);
}

bool CardIdentity::sameFilesIn(int fd) const
{
    for (const FileStamp &stamp : m_files) {
        struct stat info = {};
        if (!entryFor(fd, stamp.name, &info) || !(FileStamp{stamp.name, info.st_size, info.st_mtim.tv_sec} == stamp))
            return false;
    }
    return true;
}

void CardIdentity::noteSaved(const QString &name, const struct stat &info)
{
    const QString lower = name.toLower();
    if (!kConfigurationFiles.contains(lower))
        return;
    const FileStamp saved{lower, info.st_size, info.st_mtim.tv_sec};
    for (FileStamp &stamp : m_files) {
        if (stamp.name == lower) {
            stamp = saved;
            return;
        }
    }
    m_files << saved;
}

CardIdentity::Match CardIdentity::compare(const CardIdentity &now) const
{
    if (isEmpty() || m_realPath != now.m_realPath || m_device != now.m_device || m_inode != now.m_inode
        || m_volumeSerial != now.m_volumeSerial)
        return Match::OtherFolder;
    for (const FileStamp &stamp : m_files) {
        const FileStamp *current = now.stampOf(stamp.name);
        if (!current || !(*current == stamp))
            return Match::FilesChanged;
    }
    return Match::Same;
}

const CardIdentity::FileStamp *CardIdentity::stampOf(const QString &name) const
{
    for (const FileStamp &stamp : m_files) {
        if (stamp.name == name)
            return &stamp;
    }
    return nullptr;
}

QString CardIdentity::persistentKey() const
{
    if (isEmpty())
        return QString();
    return m_volumeSerial ? m_realPath + QStringLiteral("|%1").arg(*m_volumeSerial, 8, 16, QLatin1Char('0')) : m_realPath;
}
