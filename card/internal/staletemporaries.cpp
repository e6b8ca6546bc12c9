// SPDX-License-Identifier: GPL-3.0-or-later
#include "staletemporaries.h"

#include "cardwriter.h"

#include <QDir>

// Takes the folder's plain, hidden and system files, derives each one's target from its name, and
// counts only removals that succeeded, so a held or refused file is passed over.
int removeUnheldTemporaries(const QString &folder, const std::function<bool(const QString &target)> &isTarget)
{
    int removed = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString target = CardWriter::temporaryTarget(name);
        if (!target.isEmpty() && isTarget(target) && removeIfUnheld(folder, name))
            ++removed;
    }
    return removed;
}
