// SPDX-License-Identifier: GPL-3.0-or-later
#include "handleoutput.h"

#include "card/cp1251.h"
#include "systemerror.h"

#include <qt_windows.h>

#include <algorithm>

namespace {

// Large writes go in parts: consoles of older Windows refuse a single
// WriteConsoleW or WriteFile of much more than 64 KiB.
constexpr qint64 kPart = 32 * 1024;

// A character device need not be a console: NUL is one too, but GetConsoleMode fails on it, so it
// gets plain bytes.
bool isConsoleHandle(HANDLE handle)
{
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

} // namespace

HandleOutput::HandleOutput(void *handle, CommandLine::Encoding encoding)
    : m_handle(handle)
    , m_encoding(encoding)
    , m_console(isConsoleHandle(handle))
{
}

qint64 HandleOutput::writeData(const char *data, qint64 size)
{
    if (m_console) {
        const QString text = m_encoding == CommandLine::Encoding::Cp1251
            ? Cp1251::decode(data, size)
            : QString::fromUtf8(data, size);
        // The answer counts the bytes of data, not the UTF-16 units shown, because the caller
        // compares it with the size it passed.
        return writeText(text) ? size : -1;
    }
    return writeBytes(data, size) ? size : -1;
}

bool HandleOutput::writeBytes(const char *data, qint64 size)
{
    // WriteFile may take less than asked, so the loop goes on from written. 100000 bytes go as
    // three parts of 32768 and one of 1696.
    qint64 written = 0;
    while (written < size && !readerGone()) {
        DWORD count = 0;
        if (WriteFile(m_handle, data + written, static_cast<DWORD>(std::min(size - written, kPart)), &count, nullptr)) {
            written += count;
            continue;
        }
        // Read at once, before another system call can replace the code.
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA) {
            setReaderGone();
        } else {
            setErrorString(systemErrorText(error));
            return false;
        }
    }
    // True also when the reader has gone: the rest is dropped without an error.
    return true;
}

bool HandleOutput::writeText(const QString &text)
{
    // wchar_t has 16 bits on Windows, so QString's UTF-16 is passed without a copy.
    const auto units = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype written = 0;
    while (written < text.size()) {
        DWORD count = 0;
        const auto part = static_cast<DWORD>(std::min<qsizetype>(text.size() - written, kPart));
        if (!WriteConsoleW(m_handle, units + written, part, &count, nullptr)) {
            setErrorString(systemErrorText(GetLastError()));
            return false;
        }
        written += count;
    }
    return true;
}
