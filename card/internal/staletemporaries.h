// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// A save cut short (a crash, a pulled card, a killed program) leaves the card
// writer's temporary file "~cw.<target>.<8 hex digits>.tmp" beside its
// target. A writer holds its temporary file locked (flock; on Windows opened
// without sharing its deletion) while it writes, so a held one belongs to a
// save still running, maybe of another instance.

// Removes from folder the writer's temporary files whose target isTarget
// accepts: regular files only, none that is locked, and only while the name
// still leads to the file found unlocked. Returns how many it removed; a
// folder that cannot be read has none.
int removeUnheldTemporaries(const QString &folder, const std::function<bool(const QString &target)> &isTarget);

// The system's part: removes name from folder when it is a regular file no
// writer holds, and only while the name still leads to the file found unheld.
bool removeIfUnheld(const QString &folder, const QString &name);
