// SPDX-License-Identifier: GPL-3.0-or-later
// The card writer's steps on a POSIX system: descriptors, the *at() calls
// relative to the open folder, flock, fdatasync.
#include "cardwriter.h"

#include "card/cardtext.h"
#include "card/regularfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask, as for any new file
constexpr mode_t kWriteBits = 0222;
constexpr mode_t kPermissionBits = 07777;


QByteArray encoded(const QString &name)
{
    return QFile::encodeName(name);
}

// The new file gets the replaced one's owner, group and mode, as far as
// anyone may keep them. Refusals are the user's limits, not failures: an
// ordinary user cannot give a file away, and keeps its group only as a member
// of it. A file system without owners or modes (FAT through FUSE answers
// ENOSYS) has nothing to keep. The mode comes last, for a change of owner
// clears the set-user-ID bits. False, errno set, on a real failure.
bool keepAccess(FileOps &ops, int fd, const FileOps::Kept &kept)
{
    const auto notKept = [] { return errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP; };
    const uid_t unchanged = uid_t(-1);
    if (ops.changeOwner(fd, kept.owner, kept.group) != 0) {
        if (!notKept())
            return false;
        // Without owners on the file system there is no group to keep either.
        if (errno == EPERM && ops.changeOwner(fd, unchanged, kept.group) != 0 && !notKept())
            return false;
    }
    return ops.changeMode(fd, kept.mode) == 0 || notKept();
}

} // namespace

bool CardWriter::openFolder(const QString &folder, quint64 &device)
{
    if (folder.isEmpty()) {
        errno = ENOENT;
        return failStep(FolderStep::kOpen);
    }
    m_folder = ops().openAt(AT_FDCWD, encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (m_folder < 0)
        return failStep(FolderStep::kOpen);
    struct stat info = {};
    if (ops().stat(m_folder, &info) != 0)
        return failStep(FolderStep::kOpen);
    device = info.st_dev;
    return true;
}

// An existing target must be a regular file the user may write; it is looked
// at, never opened. A file with no write bit at all is refused even to root:
// that is FAT's read-only attribute, which Windows honours for everyone.
bool CardWriter::checkTarget()
{
    struct stat info = {};
    if (ops().statAt(m_folder, encoded(m_name).constData(), &info) != 0)
        return errno == ENOENT || failStep(WriteStep::kInspect);
    if (!S_ISREG(info.st_mode))
        return fail(CardText::tr(kNotRegularFile));
    if ((info.st_mode & kWriteBits) == 0)
        return fail(CardText::tr("файл только для чтения"));
    if (ops().accessAt(m_folder, encoded(m_name).constData(), W_OK) != 0)
        return failStep(WriteStep::kInspect);
    m_replaced = FileOps::Kept{info.st_mode & kPermissionBits, info.st_uid, info.st_gid};
    return true;
}

bool CardWriter::createTemporary()
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const QString name = newTemporaryName(m_name);
        m_file = ops().openAt(m_folder, encoded(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (m_file >= 0) {
            m_temporary = name;
            // Held until the file is closed after the rename, so that another
            // instance opening the card meanwhile never takes it for debris.
            return ops().lock(m_file, LOCK_EX) == 0 || failStep(WriteStep::kLock);
        }
        if (errno != EEXIST)
            break;
    }
    return failStep(WriteStep::kCreate);
}

bool CardWriter::writeAll(QByteArrayView bytes)
{
    if (m_file < 0)
        return false;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ops().write(m_file, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0) // nothing taken and no reason given: the medium is full
                errno = ENOSPC;
            return failStep(WriteStep::kWrite);
        }
        data += written;
        left -= written;
    }
    return true;
}

bool CardWriter::finishTemporary()
{
    if (m_finished)
        return true;
    if (m_file < 0)
        return false;
    if (m_replaced && !keepAccess(ops(), m_file, *m_replaced))
        return failStep(WriteStep::kKeepAccess);
    // A sync that failed once is never tried again: the kernel may drop the
    // failed pages and report success the second time.
    if (ops().syncData(m_file) != 0)
        return failStep(WriteStep::kSyncData);
    m_finished = true;
    return true;
}

bool CardWriter::replaceTarget()
{
    if (m_temporary.isEmpty())
        return false;
    if (ops().renameAt(m_folder, encoded(m_temporary).constData(), encoded(m_name).constData()) != 0)
        return failStep(WriteStep::kRename);
    m_temporary.clear();
    noteSaved();
    return confirm();
}

// The rename is pushed to the medium through the descriptor kept open across
// it: the new file is synced (FAT keeps its directory entry with it), then
// the folder (the temporary name's removal); then both are closed.
bool CardWriter::confirm()
{
    bool ok = check(ops().sync(m_file) == 0, WriteStep::kSyncFile);
    ok = ok && check(ops().sync(m_folder) == 0, FolderStep::kSync);
    ok = check(ops().close(std::exchange(m_file, -1)) == 0, WriteStep::kClose) && ok;
    ok = check(ops().close(std::exchange(m_folder, -1)) == 0, FolderStep::kClose) && ok;
    if (!ok)
        m_error = CardText::tr("файл заменён, но носитель не подтвердил запись (%1)").arg(m_error);
    return ok;
}

// Closes what is open and removes the temporary file; results are not looked
// at, the first failure being the one reported.
void CardWriter::discard()
{
    if (m_file >= 0)
        ops().close(std::exchange(m_file, -1));
    if (!m_temporary.isEmpty())
        ops().unlinkAt(m_folder, encoded(std::exchange(m_temporary, QString())).constData());
    if (m_folder >= 0)
        ops().close(std::exchange(m_folder, -1));
}
