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

#include <algorithm>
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

} // namespace

bool CardIdentity::FileStamp::operator==(const FileStamp &other) const
{
    return name == other.name && size == other.size && std::abs(modified - other.modified) <= kTimeSlack;
}

// The folder's configuration files found as spelled, then, when some are
// not (a case-sensitive file system holding "GGS.DAT"), by one listing.
QList<CardIdentity::FileStamp> CardIdentity::stampsIn(int fd)
{
    QList<FileStamp> stamps;
    QStringList missing;
    const auto stamp = [fd, &stamps](const QString &name, const QString &entry) {
        struct stat info = {};
        const bool found = ::fstatat(fd, QFile::encodeName(entry).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (found)
            stamps << FileStamp{name, info.st_size, info.st_mtim.tv_sec};
        return found;
    };
    for (const QString &name : kConfigurationFiles) {
        if (!stamp(name, name))
            missing << name;
    }
    if (missing.isEmpty())
        return stamps;
    for (const QString &entry : configurationEntries(fd)) {
        const QString name = entry.toLower();
        if (missing.removeOne(name))
            stamp(name, entry);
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
    return sameFiles(stampsIn(fd));
}

// Every file remembered is among now, unchanged.
bool CardIdentity::sameFiles(const QList<FileStamp> &now) const
{
    for (const FileStamp &stamp : m_files) {
        const auto current = std::find_if(now.begin(), now.end(),
                                          [&stamp](const FileStamp &file) { return file.name == stamp.name; });
        if (current == now.end() || !(*current == stamp))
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
    return sameFiles(now.m_files) ? Match::Same : Match::FilesChanged;
}

QString CardIdentity::persistentKey() const
{
    if (isEmpty())
        return QString();
    return m_volumeSerial ? m_realPath + QStringLiteral("|%1").arg(*m_volumeSerial, 8, 16, QLatin1Char('0')) : m_realPath;
}
