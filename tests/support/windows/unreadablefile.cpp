// SPDX-License-Identifier: GPL-3.0-or-later
#include "unreadablefile.h"

#include <QDir>

#include <windows.h>

// Makes a file unreadable by holding it open with a share mode of 0, so other opens for reading
// fail until the destructor closes the handle.
struct UnreadableFile::Hold
{
    HANDLE handle;
};

UnreadableFile::UnreadableFile(const QString &path)
    : m_hold(std::make_unique<Hold>(Hold{CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                                                     GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                                     nullptr)}))
{
    // OPEN_EXISTING creates nothing, so a missing file ends the process here.
    if (m_hold->handle == INVALID_HANDLE_VALUE)
        qFatal("cannot hold %s open", qPrintable(path));
}

UnreadableFile::~UnreadableFile()
{
    CloseHandle(m_hold->handle);
}
