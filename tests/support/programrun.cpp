// SPDX-License-Identifier: GPL-3.0-or-later
#include "programrun.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {
constexpr int kTimeoutMSecs = 60000;
}

ProgramRun runProgram(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MIRTAN_PROGRAM), arguments);
    if (!program.waitForFinished(kTimeoutMSecs) || program.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the program did not end normally: " << program.readAllStandardError().toStdString();
        return {};
    }
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}
