// SPDX-License-Identifier: GPL-3.0-or-later
// On a POSIX system a name leads only to the entry spelled so.
#include "entryspelling.h"

#include <QFileInfo>

std::optional<QString> entrySpelling(const QString &folder, const QString &name)
{
    if (!QFileInfo::exists(folder + name))
        return std::nullopt;
    return name;
}
