// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screens/common/dialogs.h"

// The program's own dialogs: QMessageBox, QInputDialog and QFileDialog.
class QtDialogs : public Dialogs
{
    // Hides the tr() inherited from Dialogs, so the button captions are looked up in the context
    // QtDialogs.
    Q_DECLARE_TR_FUNCTIONS(QtDialogs)

public:
    // No default arguments here: they come from Dialogs, so a call on a QtDialogs itself has to
    // pass buttons.
    bool message(const QString &text, Icon icon, Buttons buttons) override;
    bool askText(const QString &caption, const QString &prompt, QString &value, int maxLength) override;
    Answer askYesNoCancel(const QString &text) override;
    QString openFileName(const QString &filter) override;
    QString saveFileName(const QString &filter, const QString &defaultSuffix, const QString &proposed) override;
    QString folderName(const QString &caption) override;
};
