// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the program is asked to do by its command line. With no arguments it
// opens its window and asks for the card; with a card path it opens the
// window on that card; the verbs events, calls and check run without a window.
struct CommandLine
{
    enum class Action { Window, Help, Version, Events, Calls, Check, Refused };
    enum class Encoding { Cp1251, Utf8 };

    Action action = Action::Window;
    QString card; // the card folder; empty for the window that asks for it
    std::optional<QDate> from;
    std::optional<QDate> to;
    QString output; // events, calls: the CSV file; empty for standard output (given as "-")
    Encoding encoding = Encoding::Cp1251; // events, calls: the CSV's
    bool noCache = false; // calls: read every recording, neither using nor keeping the durations' cache
    QString error;  // Refused: why, in Russian
};

// arguments as the process got them, the program first. Looks at the file
// system to tell a card path from a mistyped verb.
CommandLine parseCommandLine(const QStringList &arguments);

// The process's arguments, decoded as the system encodes file names; on
// Windows read from the wide command line, argc and argv unused. Defined per
// platform (internal/posix, internal/windows).
QStringList argumentsOf(int argc, char **argv);

// The Russian help of --help, and the text of --version.
QString usageText();
QString versionText();
