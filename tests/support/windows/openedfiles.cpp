// SPDX-License-Identifier: GPL-3.0-or-later
#include "openedfiles.h"

// Watches nothing: names() returns an empty list whatever was opened, and unsupported() gives the
// reason.
OpenedFiles::OpenedFiles(const QString &) {}

OpenedFiles::~OpenedFiles() = default;

QString OpenedFiles::unsupported()
{
    return QStringLiteral("Windows reports changes to a folder, not the files read in it");
}

QStringList OpenedFiles::names() const
{
    return {};
}
