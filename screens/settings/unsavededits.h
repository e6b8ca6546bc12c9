// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// The question a page asks before an action throws away edits not saved:
// question icon, "Да", "Нет" and "Отмена", "Отмена" the default. "Да" runs
// save, which gives true when it wrote the file; an error it throws is
// reported. "Нет" runs discard. True when the action may go on (saved or
// discarded); false when the user stays with the edits ("Отмена", or a save
// that did not write).
bool confirmUnsavedEdits(const QString &question, const std::function<bool()> &save,
                         const std::function<void()> &discard);
