// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "screens/common/errorreport.h"

#include <QLibraryInfo>
#include <QLocale>

MirtanApplication::MirtanApplication(int &argc, char **argv, Dialogs &dialogs)
    : QApplication(argc, argv)
    , m_dialogs(dialogs)
{
    // Dates and the journal's text order follow the user's regional settings;
    // a system without any (the C locale) gets the Russian ones the tool speaks.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (loadQtTranslations(m_qtTranslations))
        installTranslator(&m_qtTranslations);
}

bool loadQtTranslations(QTranslator &translator)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString catalogue = QStringLiteral("qt"); // with its parts: qtbase, qtmultimedia
    const QString separator = QStringLiteral("_");
    return translator.load(QLocale(), catalogue, separator, folder)
        || translator.load(QLocale(QLocale::Russian), catalogue, separator, folder);
}

bool MirtanApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    guarded(m_dialogs, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
