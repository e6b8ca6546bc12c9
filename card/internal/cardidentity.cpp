// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardidentity.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The FAT volume serial of the file system holding the folder open as fd;
// none on other file systems.
std::optional<quint32> volumeSerial(int fd)
{
    __u32 serial = 0;
    if (ioctl(fd, FAT_IOCTL_GET_VOLUME_ID, &serial) != 0)
        return std::nullopt;
    return serial;
}

} // namespace

CardIdentity CardIdentity::of(const QString &folder)
{
    CardIdentity identity;
    const QString realPath = QFileInfo(folder).canonicalFilePath();
    if (realPath.isEmpty())
        return identity;
    const int fd = ::open(QFile::encodeName(realPath).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return identity;
    struct stat info = {};
    if (::fstat(fd, &info) == 0) {
        identity.m_realPath = realPath;
        identity.m_device = info.st_dev;
        identity.m_inode = info.st_ino;
        identity.m_volumeSerial = volumeSerial(fd);
    }
    ::close(fd);
    return identity;
}

bool CardIdentity::operator==(const CardIdentity &other) const
{
    return m_realPath == other.m_realPath && m_device == other.m_device && m_inode == other.m_inode
        && m_volumeSerial == other.m_volumeSerial;
}

QString CardIdentity::persistentKey() const
{
    if (isEmpty())
        return QString();
    return m_volumeSerial ? m_realPath + QStringLiteral("|%1").arg(*m_volumeSerial, 8, 16, QLatin1Char('0')) : m_realPath;
}
