// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The name of the entry of folder (ending with "/") that name leads to, as
// the folder spells it; nothing when name leads to none. A file system that
// ignores case (Windows) finds "ggs.dat" for "GGS.DAT" and gives the latter,
// so that a file saved again keeps its name as the card has it. One
// implementation per system.
std::optional<QString> entrySpelling(const QString &folder, const QString &name);
