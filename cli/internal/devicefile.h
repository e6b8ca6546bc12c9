// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commandline.h"

#include <QByteArray>
#include <QString>

// What writing to a device came to.
struct DeviceWrite
{
    bool isDevice = false; // false: path names no device, and nothing was written
    QString failure;       // the system's reason when the device took not all of the bytes
};

// Writes bytes in place to the device or pipe at path (/dev/null, a named
// pipe; NUL, CON or \\.\pipe\… on Windows), which cannot take the place of a
// new file as the card writer's replace gives it. A file, a folder or nothing
// at path is left to the caller, untouched. A console (Windows) is shown the
// text of the bytes, which are in encoding; a terminal takes them as they are.
// One implementation per platform, chosen by the build.
DeviceWrite writeToDevice(const QString &path, const QByteArray &bytes, CommandLine::Encoding encoding);
