// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicefile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

// Finds out with stat() whether path names a character device or a pipe, and only then opens it
// and writes.
DeviceWrite writeToDevice(const QString &path, const QByteArray &bytes, CommandLine::Encoding)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)))
        return {};
    const int descriptor = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return {true, qt_error_string(errno)};
    // Unbuffered, so that write() itself meets the system's error; AutoCloseHandle closes the
    // descriptor on both returns.
    QFile stream;
    stream.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    if (stream.write(bytes) != bytes.size())
        return {true, stream.errorString()};
    return {true, {}};
}
