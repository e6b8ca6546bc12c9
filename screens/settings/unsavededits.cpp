// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/unsavededits.h"

#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"

// Turns the user's answer into whether the caller's action may go on, running save or discard
// first.
bool confirmUnsavedEdits(Dialogs &dialogs, const QString &question, const std::function<bool()> &save,
                         const std::function<void()> &discard)
{
    switch (dialogs.askYesNoCancel(question)) {
    case Dialogs::Answer::Yes: {
        // Still false if save throws: the assignment inside guarded is then never reached.
        bool saved = false;
        guarded(dialogs, [&] { saved = save(); });
        return saved;
    }
    case Dialogs::Answer::No:
        discard();
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    return false;
}
