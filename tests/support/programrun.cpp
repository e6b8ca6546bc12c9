// SPDX-License-Identifier: GPL-3.0-or-later
#include "programrun.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Runs the built program in a child process and returns its exit code and output. The child gets
// the tests' environment without the display variables, then the cache folder, then the caller's
// variables.
constexpr int kTimeoutMSecs = 60000;
}

QString programCacheFolder()
{
    // Made at the first call and shared by later runs.
    static const QTemporaryDir folder;
    return folder.path();
}

ProgramRun runProgram(const QStringList &arguments, const QList<QPair<QString, QString>> &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), programCacheFolder());
    // Inserted last, so a caller can replace even XDG_CACHE_HOME.
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MIRTAN_PROGRAM), arguments);
    // A program that cannot be started lands here too, as waitForFinished() then returns false.
    if (!program.waitForFinished(kTimeoutMSecs) || program.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the program did not end normally: " << program.readAllStandardError().toStdString();
        return {};
    }
    return {program.exitCode(), program.readAllStandardOutput(), program.readAllStandardError()};
}
