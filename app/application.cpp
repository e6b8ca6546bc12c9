// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "errorreport.h"

#include <QLibraryInfo>
#include <QLocale>

MirtanApplication::MirtanApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Dates and the journal's text order follow the user's regional settings;
    // a system without any (the C locale) gets the Russian ones the tool speaks.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Every text the user sees is Russian, the standard dialogs' buttons too.
    if (m_qtTranslations.load(QLocale(QLocale::Russian), QStringLiteral("qt"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslations);
}

bool MirtanApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
