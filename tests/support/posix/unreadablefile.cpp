// SPDX-License-Identifier: GPL-3.0-or-later
#include "unreadablefile.h"

#include "withoutroot.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

struct UnreadableFile::Hold
{
    explicit Hold(const QString &path)
    {
        // "nobody" must reach the file to be refused by its permissions, not
        // by the folder's.
        QFile::setPermissions(QFileInfo(path).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                           | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                           | QFile::ExeOther);
        QFile::setPermissions(path, QFileDevice::Permissions());
        withoutRoot.emplace(); // the last: only the owner changes permissions
    }
    std::optional<WithoutRoot> withoutRoot;
};

UnreadableFile::UnreadableFile(const QString &path) : m_hold(std::make_unique<Hold>(path)) {}

UnreadableFile::~UnreadableFile() = default;
