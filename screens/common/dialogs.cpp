// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/dialogs.h"

#include "screens/common/qtdialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
Dialogs *g_override = nullptr;
}

Dialogs &Dialogs::instance()
{
    static QtDialogs real;
    return g_override ? *g_override : real;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_override = dialogs;
}

void confirmSaved(Dialogs::Buttons buttons)
{
    Dialogs::instance().message(Dialogs::tr("Сохранено"), Dialogs::Icon::Information, buttons);
}

QString applicationTitle()
{
    const QString file = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString base = file.section(u'.', 0, 0);
    return base.left(1) + base.mid(1).toLower();
}
