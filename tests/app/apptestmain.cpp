// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the application tests: the program's own application object, so
// that its error backstop is the one under test; headless.
#include "app/application.h"
#include "applicationdialogs.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

ScriptedDialogs &applicationDialogs()
{
    static ScriptedDialogs dialogs;
    return dialogs;
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true); // caches in a test folder, not the user's
    const QTemporaryDir settings; // the window's place is the run's, not the user's
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    MirtanApplication app(argc, argv, applicationDialogs());
    app.setQuitOnLastWindowClosed(false); // windows closed by one test must not end the run
    return RUN_ALL_TESTS();
}
