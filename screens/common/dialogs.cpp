// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

// Gives message boxes their shared words: one fixed confirmation, and a caption cut from the
// executable's file name.
void confirmSaved(Dialogs &dialogs, Dialogs::Buttons buttons)
{
    dialogs.message(Dialogs::tr("Сохранено"), Dialogs::Icon::Information, buttons);
}

QString applicationTitle()
{
    const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // CARD.v2.exe gives CARD, shown as Card.
    const QString base = file.section(u'.', 0, 0);
    return base.left(1) + base.mid(1).toLower();
}
