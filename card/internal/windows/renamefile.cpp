// SPDX-License-Identifier: GPL-3.0-or-later
// The rename of a card file on Windows: MoveFileExW written through, which
// returns only once the new name is on the medium.
#include "card/savefile.h"

#include "fileops.h"

RenameOutcome renameFile(const QString &source, const QString &target)
{
    if (!FileOps::current().move(source, target))
        return {FileOps::lastError(), false};
    return {std::nullopt, true};
}
