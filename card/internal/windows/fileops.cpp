// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops.h"

#include "card/cardtext.h"

#include <QDir>

#include <windows.h>

#include <vector>

// Carries out file operations through Win32, with paths passed through nativePath() first. The
// virtual members either forward to their static system counterparts or make the call themselves.
// Writing, flushing, renaming and marking for removal act on a handle from open(), so they stay
// with that file whatever its name leads to. A failure shows in the return value, and its reason
// stays in GetLastError(); lastError() turns that code into text and must be called before another
// system call replaces it.
QString FileOps::lastError()
{
    const DWORD code = GetLastError();
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in the pointer,
    // hence the cast; LocalFree releases it once copied. IGNORE_INSERTS is needed because no
    // arguments are supplied for placeholders in a message.
    const DWORD size =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = size ? QString::fromWCharArray(text, int(size)).trimmed() : QString();
    LocalFree(text);
    if (message.endsWith(u'.'))
        message.chop(1); // it goes inside a sentence of ours
    return message.isEmpty() ? CardText::tr("ошибка %1").arg(code) : message;
}

// The path is made absolute and cleaned first, because after the prefix the system no longer
// resolves "..", "." or forward slashes. "C:/card/../a.txt" becomes "\\?\C:\a.txt", and
// "//srv/card/a" becomes "\\?\UNC\srv\card\a". A path already prefixed gets no second prefix.
std::wstring FileOps::nativePath(const QString &path)
{
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QDir(path).absolutePath()));
    if (native.startsWith(QLatin1String("\\\\?\\")))
        return native.toStdWString();
    if (native.startsWith(QLatin1String("\\\\")))
        native = QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
    else
        native.prepend(QLatin1String("\\\\?\\"));
    return native.toStdWString();
}

FileOps::Handle FileOps::systemOpen(const QString &path, quint32 access, quint32 share, quint32 disposition,
                                    quint32 flags)
{
    return CreateFileW(nativePath(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

bool FileOps::systemInformation(Handle file, Information *info)
{
    BY_HANDLE_FILE_INFORMATION got = {};
    if (!GetFileInformationByHandle(file, &got))
        return false;
    info->attributes = got.dwFileAttributes;
    info->volumeSerial = got.dwVolumeSerialNumber;
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32. A high
    // part of 1 and a low part of 5 give 4294967301.
    info->index = (quint64(got.nFileIndexHigh) << 32) | got.nFileIndexLow;
    info->size = (qint64(got.nFileSizeHigh) << 32) | got.nFileSizeLow;
    return true;
}

bool FileOps::systemClose(Handle file)
{
    return CloseHandle(file);
}

FileOps::Handle FileOps::open(const QString &path, quint32 access, quint32 share, quint32 disposition, quint32 flags)
{
    return systemOpen(path, access, share, disposition, flags);
}

std::optional<quint32> FileOps::attributes(const QString &path)
{
    return systemAttributes(path);
}

std::optional<quint32> FileOps::systemAttributes(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(nativePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return attributes;
}

bool FileOps::information(Handle file, Information *info)
{
    return systemInformation(file, info);
}

bool FileOps::write(Handle file, const void *data, quint32 size, quint32 *written)
{
    // DWORD and quint32 are distinct types, so the count goes through a local; it is passed on
    // even when the write fails.
    DWORD done = 0;
    const bool ok = WriteFile(file, data, size, &done, nullptr);
    *written = done;
    return ok;
}

bool FileOps::setAttributes(Handle file, quint32 attributes)
{
    FILE_BASIC_INFO basic = {}; // times of 0 stay as they are
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof(basic));
}

bool FileOps::flush(Handle file)
{
    return FlushFileBuffers(file);
}

bool FileOps::rename(Handle file, const QString &name)
{
    // The kernel takes the new name in its own namespace: "\??\C:\...".
    std::wstring target = nativePath(name);
    target[1] = L'?'; // "\\?\" becomes "\??\"
    const size_t bytes = target.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
    auto *info = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(bytes);
    std::copy(target.begin(), target.end(), info->FileName);
    // The handle must have been opened with DELETE access, or the system refuses the rename.
    return SetFileInformationByHandle(file, FileRenameInfo, info, DWORD(buffer.size()));
}

bool FileOps::removeOnClose(Handle file)
{
    return systemRemoveOnClose(file);
}

bool FileOps::systemRemoveOnClose(Handle file)
{
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition));
}

bool FileOps::move(const QString &from, const QString &to)
{
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy.
    return MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool FileOps::close(Handle file)
{
    return systemClose(file);
}
