// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class Dialogs;

// The question a page asks, through dialogs, before an action throws away
// edits not saved: question icon, "Да", "Нет" and "Отмена", "Отмена" the
// default. "Да" runs save, which gives true when it wrote the file; an error
// it throws is reported through dialogs. "Нет" runs discard. True when the
// action may go on (saved or discarded); false when the user stays with the
// edits ("Отмена", or a save that did not write).
bool confirmUnsavedEdits(Dialogs &dialogs, const QString &question, const std::function<bool()> &save,
                         const std::function<void()> &discard);
