#include "application.h"
#include "commandline.h"
#include "commands.h"
#include "mainwindow.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Decided before any widget exists, so that the verbs run without a display.
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    if (command.action != CommandLine::Action::Window) {
        QCoreApplication app(argc, argv);
        return RunCommand(command);
    }
    MirtanApplication app(argc, argv);
    TForm1 form;
    form.PresetCard(command.card);
    form.show();
    return app.exec();
}
