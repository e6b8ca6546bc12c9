// SPDX-License-Identifier: GPL-3.0-or-later
// Stale temporaries on Windows: a writer holds its temporary file open
// sharing neither writing nor deletion, so an open for deletion that shares
// nothing succeeds only on a file no writer holds; the file then goes with
// that very handle, whatever its name leads to meanwhile.
#include "staletemporaries.h"

#include "ownedhandle.h"

#include <windows.h>

bool removeIfUnheld(const QString &folder, const QString &name)
{
        OwnedHandle file(FileOps::systemOpen(folder + u'/' + name, DELETE | FILE_READ_ATTRIBUTES, 0, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT));
    FileOps::Information info;
    return file.isOpen() && FileOps::systemInformation(file.get(), &info)
        && !(info.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        && FileOps::systemRemoveOnClose(file.get()) && FileOps::systemClose(file.release());
}
