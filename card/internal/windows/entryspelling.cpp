// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows a name leads to its entry in any case; the search for it gives
// the entry's own spelling without listing the folder.
#include "entryspelling.h"

#include "fileops.h"

#include <windows.h>

std::optional<QString> entrySpelling(const QString &folder, const QString &name)
{
    if (name.contains(u'*') || name.contains(u'?')) // a pattern to the search, never a name
        return std::nullopt;
    WIN32_FIND_DATAW found = {};
    const HANDLE search = FindFirstFileW(FileOps::nativePath(folder + name).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(search);
    return QString::fromWCharArray(found.cFileName);
}
