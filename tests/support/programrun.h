// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

// The built program run as a script runs it: in a process of its own, with
// no window system at all (no display, no platform chosen), so that a widget
// made by a verb would end it. Its cache folder is programCacheFolder(), not
// the user's (on Windows, where no variable moves it, the user's all the same).
struct ProgramRun
{
    int status = -1; // the exit status; -1 when it did not end normally (a failure is added)
    QByteArray out;
    QByteArray err;
};

// variables: set in its environment besides (a locale, LOCPATH).
ProgramRun runProgram(const QStringList &arguments, const QList<QPair<QString, QString>> &variables = {});

// The cache folder (XDG_CACHE_HOME) of the programs run, one for the tests'
// process, removed with it.
QString programCacheFolder();
