// SPDX-License-Identifier: GPL-3.0-or-later
// A checked file on Windows: the attributes looked at before the open, the
// handle's type and attributes after it, the real path from the handle.
#include "checkedfile.h"

#include "card/cardtext.h"
#include "card/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Opens a card file for reading and ends with either an open handle and its size or a refusal
// text. The path's attributes are checked first, so a folder or device is refused unopened; the
// handle is checked again, since the name may lead elsewhere by then. Reparse points are not in
// this mask: a link is followed, and for a path with a card the real path of what was opened must
// lie within that card. readOn() then reads from the handle until handTo() gives it away.
constexpr quint32 kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;

// The real path of the file open as file, as the system names it; path's,
// links resolved, where the system does not tell.
QString realPathOf(FileOps::Handle file, const QString &path)
{
    wchar_t name[32768];
    const DWORD size = GetFinalPathNameByHandleW(file, name, DWORD(std::size(name)), FILE_NAME_NORMALIZED);
    // On success the size leaves out the terminating null; a buffer too small gives the size
    // needed instead, which must not be taken for a length.
    if (size == 0 || size >= std::size(name))
        return QFileInfo(path).canonicalFilePath();
    QString real = QString::fromWCharArray(name, int(size));
    // The UNC form is tested first because it also begins with the shorter prefix.
    // "\\?\UNC\srv\card\a" loses 8 characters and becomes "\\srv\card\a"; "\\?\C:\a" loses 4 and
    // becomes "C:\a".
    if (real.startsWith(QLatin1String("\\\\?\\UNC\\")))
        real = QStringLiteral("\\\\") + real.mid(8);
    else if (real.startsWith(QLatin1String("\\\\?\\")))
        real = real.mid(4);
    return QDir::fromNativeSeparators(real);
}

} // namespace

CheckedFile::CheckedFile(const CardPath &path)
{
    open(path);
}

CheckedFile::~CheckedFile()
{
    if (m_handle != FileOps::kNoHandle)
        FileOps::systemClose(m_handle);
}

void CheckedFile::open(const CardPath &path)
{
    const std::optional<quint32> attributes = FileOps::systemAttributes(path.path());
    if (!attributes) {
        m_refusal = FileOps::lastError();
        return;
    }
    if (*attributes & kNotAFile) {
        m_refusal = CardText::tr(kNotRegularFile);
        return;
    }
    const FileOps::Handle opened =
        FileOps::systemOpen(path.path(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, 0);
    if (opened == FileOps::kNoHandle) {
        m_refusal = FileOps::lastError();
        return;
    }
    m_handle = opened;
    FileOps::Information info;
    if (!FileOps::systemInformation(m_handle, &info))
        m_refusal = FileOps::lastError();
    else if (GetFileType(m_handle) != FILE_TYPE_DISK || (info.attributes & kNotAFile))
        m_refusal = CardText::tr(kNotRegularFile);
    else if (path.card() && !path.card()->containsRealPath(realPathOf(m_handle, path.path())))
        m_refusal = CardText::tr(kOutsideCard);
    // Emptying m_handle as it is closed keeps the destructor from closing it a second time.
    if (!m_refusal.isEmpty()) {
        FileOps::systemClose(std::exchange(m_handle, FileOps::kNoHandle));
        return;
    }
    m_size = info.size;
}

// size is the total length wanted, counting what bytes already holds. With 4 bytes held and a size
// of 10, 6 are asked for; if the file ends after 3, bytes is cut to 7 and the result is still
// true, so a caller must look at the length to notice a short file.
bool CheckedFile::readOn(QByteArray &bytes, qint64 size)
{
    qint64 got = bytes.size();
    bytes.resize(size);
    bool failed = false;
    while (got < size) {
        DWORD n = 0;
        // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB.
        const DWORD wanted = DWORD(std::min<qint64>(size - got, qint64(1) << 30));
        failed = !ReadFile(m_handle, bytes.data() + got, wanted, &n, nullptr);
        if (failed || n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return !failed;
}

FileFailure CheckedFile::handTo(QFile &file)
{
    // Ownership leaves this object here, whatever follows: after the call the destructor has
    // nothing to close.
    const FileOps::Handle handle = std::exchange(m_handle, FileOps::kNoHandle);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        const QString reason = FileOps::lastError();
        // No descriptor took the handle over, so it is closed here.
        FileOps::systemClose(handle);
        return reason;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return file.errorString(); // the file closes the descriptor, and with it the handle
    return std::nullopt;
}
