// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTranslator>

// The application object: an error that escapes an event handler is shown by
// the application-wide handler and the program goes on.
class MirtanApplication : public QApplication
{
    Q_OBJECT

public:
    MirtanApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    QTranslator m_qtTranslations;
};
