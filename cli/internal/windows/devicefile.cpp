// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicefile.h"

#include "handleoutput.h"

#include <QDir>

#include <qt_windows.h>

#include <memory>
#include <string>

namespace {

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

} // namespace

DeviceWrite writeToDevice(const QString &path, const QByteArray &bytes, CommandLine::Encoding encoding)
{
    // Opened as it is, never created: a file that exists is left as it was
    // (OPEN_EXISTING changes nothing), and only what the opened handle turns
    // out to be tells a device from a file.
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE opened = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return {};
    const OwnedHandle handle(opened);
    const DWORD type = GetFileType(opened);
    if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE)
        return {};
    HandleOutput device(opened, encoding);
    if (device.write(bytes) != bytes.size())
        return {true, device.errorString()};
    return {true, {}};
}
