// SPDX-License-Identifier: GPL-3.0-or-later
// The card writer's steps on Windows. The temporary file is opened sharing
// neither writing nor deletion, so no other program or instance can change
// or remove it while it is written, and it is renamed over the target
// through that same handle (no moment in which it stands unheld);
// FlushFileBuffers stands for fdatasync and fsync.
#include "cardwriter.h"

#include "card/cardtext.h"
#include "card/regularfile.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace {


// The attributes a new file takes on from the one it replaces; read-only is
// refused before, and the rest are the file system's own.
constexpr quint32 kKeptAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr quint32 kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
constexpr qsizetype kMaxWrite = qsizetype(1) << 30; // WriteFile takes a 32-bit size

// Whether a flush refused is the file system not offering one for folders,
// rather than a failure: FAT and network folders refuse it.
bool folderFlushUnavailable(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED
        || error == ERROR_INVALID_PARAMETER;
}

} // namespace

bool CardWriter::openFolder(const QString &folder, quint64 &device)
{
    if (folder.isEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return failStep(FolderStep::kOpen);
    }
    m_folder = ops().open(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (m_folder == FileOps::kNoHandle)
        return failStep(FolderStep::kOpen);
    FileOps::Information info;
    if (!ops().information(m_folder, &info))
        return failStep(FolderStep::kOpen);
    if (!(info.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_DIRECTORY);
        return failStep(FolderStep::kOpen);
    }
    device = info.volumeSerial;
    return true;
}

// An existing target must be a regular file without the read-only attribute;
// it is looked at, never opened.
bool CardWriter::checkTarget()
{
    const std::optional<quint32> attributes = ops().attributes(m_folderPath + u'/' + m_name);
    if (!attributes) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || failStep(WriteStep::kInspect);
    }
    if (*attributes & kNotAFile)
        return fail(CardText::tr(kNotRegularFile));
    if (*attributes & FILE_ATTRIBUTE_READONLY)
        return fail(CardText::tr("файл только для чтения"));
    m_replaced = FileOps::Kept{*attributes & kKeptAttributes};
    return true;
}

bool CardWriter::createTemporary()
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const QString name = newTemporaryName(m_name);
        m_file = ops().open(m_folderPath + u'/' + name, GENERIC_WRITE | DELETE, FILE_SHARE_READ, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL);
        if (m_file != FileOps::kNoHandle) {
            m_temporary = name;
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    return failStep(WriteStep::kCreate);
}

bool CardWriter::writeAll(QByteArrayView bytes)
{
    if (m_file == FileOps::kNoHandle)
        return false;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        quint32 written = 0;
        if (!ops().write(m_file, data, quint32(std::min(left, kMaxWrite)), &written))
            return failStep(WriteStep::kWrite);
        if (written == 0) { // nothing taken and no reason given: the medium is full
            SetLastError(ERROR_DISK_FULL);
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
    if (m_file == FileOps::kNoHandle)
        return false;
    if (m_replaced && m_replaced->attributes != 0 && !ops().setAttributes(m_file, m_replaced->attributes))
        return failStep(WriteStep::kKeepAccess);
    // A flush that failed once is never tried again: the data it failed to
    // write may be gone from the cache, and a second one report success.
    if (!ops().flush(m_file))
        return failStep(WriteStep::kSyncData);
    m_finished = true;
    return true;
}

bool CardWriter::replaceTarget()
{
    if (m_temporary.isEmpty())
        return false;
    if (!ops().rename(m_file, m_folderPath + u'/' + m_name))
        return failStep(WriteStep::kRename);
    m_temporary.clear();
    noteSaved();
    return confirm();
}

// The rename is pushed to the medium through the handle kept open across it,
// then through the folder where its file system lets a folder be flushed;
// then both are closed.
bool CardWriter::confirm()
{
    bool ok = check(ops().flush(m_file), WriteStep::kSyncFile);
    if (ok) {
        const FileOps::Handle folder = ops().open(m_folderPath, GENERIC_WRITE,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        if (folder == FileOps::kNoHandle) {
            ok = check(folderFlushUnavailable(GetLastError()), FolderStep::kSync);
        } else {
            ok = check(ops().flush(folder) || folderFlushUnavailable(GetLastError()), FolderStep::kSync);
            ok = check(ops().close(folder), FolderStep::kClose) && ok;
        }
    }
    ok = check(ops().close(std::exchange(m_file, FileOps::kNoHandle)), WriteStep::kClose) && ok;
    ok = check(ops().close(std::exchange(m_folder, FileOps::kNoHandle)), FolderStep::kClose) && ok;
    if (!ok)
        m_error = CardText::tr("файл заменён, но носитель не подтвердил запись (%1)").arg(m_error);
    return ok;
}

// Closes what is open; a temporary file still under its own name goes with
// its handle, so nothing else of that name is removed. Results are not looked
// at, the first failure being the one reported.
void CardWriter::discard()
{
    if (m_file != FileOps::kNoHandle) {
        if (!m_temporary.isEmpty())
            ops().removeOnClose(m_file);
        ops().close(std::exchange(m_file, FileOps::kNoHandle));
    }
    m_temporary.clear();
    if (m_folder != FileOps::kNoHandle)
        ops().close(std::exchange(m_folder, FileOps::kNoHandle));
}
