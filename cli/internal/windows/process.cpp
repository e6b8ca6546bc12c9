// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line meets of its process on Windows: a wide command
// line, standard handles that may be consoles, the console's code page.
#include "cli/commandline.h"
#include "cli/commands.h"
#include "cli/localeencoder.h"
#include "handleoutput.h"

#include <qt_windows.h>
#include <shellapi.h>

#include <memory>

QStringList argumentsOf(int, char **)
{
    // main's argv is in the ANSI code page and loses whatever lies outside
    // it (a Cyrillic folder on a Western Windows, a name in another script);
    // the wide command line keeps every character.
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> arguments(CommandLineToArgvW(GetCommandLineW(), &count),
                                                                   &LocalFree);
    QStringList list;
    for (int i = 0; arguments && i < count; ++i)
        list << QString::fromWCharArray(arguments.get()[i]);
    return list;
}

void reserveClosedStandardStreams()
{
    // Nothing to reserve: a standard stream is a handle of its own, which no
    // file opened later takes over as a POSIX descriptor's number would be.
}

int runCommand(const CommandLine &command)
{
    // A console is shown text: standard output carries the journal's bytes
    // in the encoding asked for, or else text for people, written in UTF-8.
    const bool journalOut = command.output.isEmpty()
        && (command.action == CommandLine::Action::Events || command.action == CommandLine::Action::Calls);
    HandleOutput out(GetStdHandle(STD_OUTPUT_HANDLE), journalOut ? command.encoding : CommandLine::Encoding::Utf8);
    HandleOutput err(GetStdHandle(STD_ERROR_HANDLE), CommandLine::Encoding::Utf8);
    // A file or a pipe gets the bytes of the console's code page, as other
    // console programs write them and a script reading them expects.
    const LocaleEncoder codePage = LocaleEncoder::ofProcess();
    const LocaleEncoder unicode(QByteArrayLiteral("UTF-8"));
    const int status = runCommand(command, {out, out.isConsole() ? unicode : codePage},
                                  {err, err.isConsole() ? unicode : codePage});
    // What the reader did not take was not delivered: no success, but nothing to say either.
    return out.readerGone() ? kExitFailed : status;
}
