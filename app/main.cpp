// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/mainwindow.h"
#include "cli/commandline.h"
#include "cli/commands.h"
#include "screens/common/largeblocks.h"
#include "screens/common/qtdialogs.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // The program's name, whatever its file is called (on Windows the window's
    // mirtan.exe and the console's mirtan-cli.exe): message boxes take it as
    // their caption, and the recordings' cache is kept under it, one for both.
    QCoreApplication::setApplicationName(QStringLiteral("mirtan"));
    // Before Qt opens anything that could take the number of a closed standard output.
    reserveClosedStandardStreams();
    // Decided before any widget exists, so that the verbs run without a display.
    const CommandLine command = parseCommandLine(argumentsOf(argc, argv));
    if (command.action != CommandLine::Action::Window) {
        QCoreApplication app(argc, argv);
        return runCommand(command);
    }
    keepLargeBlocksMapped();
    QtDialogs dialogs;
    MirtanApplication app(argc, argv, dialogs);
    MainWindow window(dialogs);
    window.setCardFolder(command.card);
    window.show();
    return app.exec();
}
