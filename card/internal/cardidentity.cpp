// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardidentity.h"

#include "cardfiles.h"
#include "fileops.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Configuration files are a few kilobytes; one larger is compared by its
// size and its first bytes, so that a hostile card cannot make every save
// read megabytes.
constexpr qint64 kComparedBytes = qint64(1) << 20;
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Sha256;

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

QByteArray digestOf(QByteArrayView bytes, qint64 size)
{
    QCryptographicHash hash(kDigest);
    hash.addData(bytes.first(std::min<qint64>(bytes.size(), kComparedBytes)));
    hash.addData(QByteArray::number(size));
    return hash.result();
}

// The digest of the file entry names in the folder open as fd, a link
// followed; none when there is no such file. A file that is there but does
// not read, or is no regular file, gets a digest saying so, the same each
// time: it differs from any contents.
std::optional<QByteArray> fileDigest(int fd, const QString &entry)
{
    const int file = ::openat(fd, QFile::encodeName(entry).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return QByteArray("unreadable");
    }
    struct stat info = {};
    QByteArray bytes;
    bool read = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    if (read) {
        bytes.resize(std::min<qint64>(info.st_size, kComparedBytes));
        qsizetype have = 0;
        while (have < bytes.size()) {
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
    return read ? digestOf(bytes, info.st_size) : QByteArray("unreadable");
}

} // namespace

// The folder's configuration files found as spelled, then, when some are
// not (a case-sensitive file system holding "GGS.DAT"), by one listing.
QList<CardIdentity::FileDigest> CardIdentity::digestsIn(int fd)
{
    QList<FileDigest> digests;
    QStringList missing;
    const auto take = [fd, &digests](const QString &name, const QString &entry) {
        const std::optional<QByteArray> digest = fileDigest(fd, entry);
        if (digest)
            digests << FileDigest{name, *digest};
        return digest.has_value();
    };
    for (const QString &name : kConfigurationFiles) {
        if (!take(name, name))
            missing << name;
    }
    if (missing.isEmpty())
        return digests;
    for (const QString &entry : configurationEntries(fd)) {
        const QString name = entry.toLower();
        if (missing.removeOne(name))
            take(name, entry);
    }
    return digests;
}

CardIdentity CardIdentity::of(const QString &folder, Files files)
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
    identity = ofOpenFolder(fd, realPath, files);
    ::close(fd);
    return identity;
}

CardIdentity CardIdentity::ofOpenFolder(int fd, const QString &realPath, Files files)
{
    CardIdentity identity;
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        identity.m_failure = errno;
        return identity;
    }
    identity.m_realPath = realPath;
    identity.m_device = info.st_dev;
    identity.m_inode = info.st_ino;
    identity.m_volumeSerial = FileOps::current().volumeSerial(fd);
    if (files == Files::Read)
        identity.m_files = digestsIn(fd);
    return identity;
}

CardIdentity::Comparison CardIdentity::compare(const CardIdentity &now) const
{
    Comparison comparison;
    comparison.sameFolder = !isEmpty() && m_realPath == now.m_realPath && m_device == now.m_device
        && m_inode == now.m_inode && m_volumeSerial == now.m_volumeSerial;
    for (const FileDigest &file : m_files) {
        const auto current = std::find_if(now.m_files.begin(), now.m_files.end(),
                                          [&file](const FileDigest &other) { return other.name == file.name; });
        if (current == now.m_files.end() || current->digest != file.digest)
            comparison.changedFiles << file.name;
    }
    return comparison;
}

void CardIdentity::remember(const FileDigest &file)
{
    for (FileDigest &known : m_files) {
        if (known.name == file.name) {
            known = file;
            return;
        }
    }
    m_files << file;
}

void CardIdentity::noteSaved(const QString &name, QByteArrayView bytes)
{
    const QString lower = name.toLower();
    if (kConfigurationFiles.contains(lower))
        remember(FileDigest{lower, digestOf(bytes, bytes.size())});
}

void CardIdentity::acceptFiles(const CardIdentity &now, const QStringList &names)
{
    for (const QString &name : names) {
        const auto current = std::find_if(now.m_files.begin(), now.m_files.end(),
                                          [&name](const FileDigest &file) { return file.name == name; });
        if (current != now.m_files.end())
            remember(*current);
        else
            m_files.removeIf([&name](const FileDigest &file) { return file.name == name; }); // gone: not compared
    }
}

QString CardIdentity::persistentKey() const
{
    if (isEmpty())
        return QString();
    return m_volumeSerial ? m_realPath + QStringLiteral("|%1").arg(*m_volumeSerial, 8, 16, QLatin1Char('0')) : m_realPath;
}
