// SPDX-License-Identifier: GPL-3.0-or-later
// A card folder's identity on Windows: the volume serial and file index of
// the open folder, the files read by their paths in the folder's real path.
#include "cardidentity.h"

#include "card/cardfiles.h"
#include "ownedhandle.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <algorithm>

namespace {

// Identifies a folder by its volume serial and file index, with digests of its files when asked.
// of() resolves the path and opens the folder, then ofOpenFolder() checks the handle and fills the
// fields; a failure returns early with the reason and no identity. The entry listing and the
// digest ignore the handle they are given and work by path under the real path.
constexpr quint32 kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool isNotThere(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY;
}

} // namespace

QStringList CardIdentity::configurationEntries(FileOps::Handle, const QString &realPath)
{
    QStringList found;
    const QStringList names = QDir(realPath).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        // The match ignores case, but the entry is returned as the folder spells it.
        if (kConfigurationFiles.contains(name, Qt::CaseInsensitive))
            found << name;
    }
    return found;
}

std::optional<QByteArray> CardIdentity::fileDigest(FileOps::Handle, const QString &realPath, const QString &entry)
{
        const OwnedHandle file(FileOps::systemOpen(realPath + u'/' + entry, GENERIC_READ, kShareAll, OPEN_EXISTING, 0));
    if (!file.isOpen()) {
        // Only absence gives nullopt; a refusal such as access denied gives the unreadable digest,
        // so the two stay distinct.
        if (isNotThere(GetLastError()))
            return std::nullopt;
        return unreadableDigest();
    }
    FileOps::Information info;
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !FileOps::systemInformation(file.get(), &info)
        || (info.attributes & FILE_ATTRIBUTE_DIRECTORY))
        return unreadableDigest();
    QByteArray bytes(std::min<qint64>(info.size, kComparedBytes), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + have, DWORD(bytes.size() - have), &got, nullptr))
            return unreadableDigest();
        if (got == 0) // a file that shrank meanwhile is taken as it is
            break;
        have += got;
    }
    // The buffer was never initialized, so the part no read filled must go before the digest. The
    // size recorded at opening still goes in beside the bytes, even where kComparedBytes cut the
    // reading short.
    bytes.truncate(have);
    return digestOf(bytes, info.size);
}

CardIdentity CardIdentity::of(const QString &folder, Files files)
{
    CardIdentity identity;
    const QString realPath = QFileInfo(folder).canonicalFilePath();
    // No open is attempted for an empty path, so the code is set by hand for the failure branch
    // below to read as absence.
    if (realPath.isEmpty())
        SetLastError(ERROR_PATH_NOT_FOUND);
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS.
    const OwnedHandle handle(realPath.isEmpty() ? FileOps::kNoHandle
                                                : FileOps::systemOpen(realPath, FILE_READ_ATTRIBUTES, kShareAll,
                                                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS));
    if (!handle.isOpen()) {
        // The code is tested before lastError(), whose own system calls may change it.
        identity.m_missing = isNotThere(GetLastError());
        identity.m_failure = FileOps::lastError();
        return identity;
    }
    return ofOpenFolder(handle.get(), realPath, files);
}

CardIdentity CardIdentity::ofOpenFolder(FileOps::Handle folder, const QString &realPath, Files files)
{
    CardIdentity identity;
    FileOps::Information info;
    if (!FileOps::systemInformation(folder, &info)) {
        identity.m_failure = FileOps::lastError();
        return identity;
    }
    if (!(info.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // The query succeeded and left no error of its own, so one is set for lastError() to put
        // into words.
        SetLastError(ERROR_DIRECTORY);
        identity.m_missing = true;
        identity.m_failure = FileOps::lastError();
        return identity;
    }
    identity.m_realPath = realPath;
    identity.m_device = info.volumeSerial;
    identity.m_inode = info.index;
    identity.m_volumeSerial = info.volumeSerial;
    if (files == Files::Read)
        identity.m_files = digestsIn(folder, realPath);
    return identity;
}
