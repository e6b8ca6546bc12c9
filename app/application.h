// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTranslator>

class Dialogs;

// The application object: an error that escapes an event handler is shown by
// the application-wide handler, through the dialogs the application is made
// with (which outlive it), and the program goes on. Qt's own texts (the
// standard dialogs and buttons) are translated as loadQtTranslations finds.
class MirtanApplication : public QApplication
{
    Q_OBJECT

public:
    MirtanApplication(int &argc, char **argv, Dialogs &dialogs);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Dialogs &m_dialogs;
    QTranslator m_qtTranslations;
};

// Loads into translator Qt's own catalogue for the user's language (that of
// QLocale()), or else the Russian one the program speaks; false when neither
// is installed (Debian ships them in qt6-translations-l10n).
bool loadQtTranslations(QTranslator &translator);
