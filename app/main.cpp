#include "application.h"
#include "commandline.h"
#include "commands.h"
#include "mainwindow.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Decided before any widget exists, so that the verbs run without a display.
    const CommandLine command = parseCommandLine(argumentsOf(argc, argv));
    if (command.action != CommandLine::Action::Window) {
        QCoreApplication app(argc, argv);
        return runCommand(command);
    }
    MirtanApplication app(argc, argv);
    MainWindow window;
    window.setCardFolder(command.card);
    window.show();
    return app.exec();
}
