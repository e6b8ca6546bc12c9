// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commandline.h"

class LocaleEncoder;
class QIODevice;
class QString;

// The command line ends in an exit status: every CardError of the layers below
// is caught here, its message written to err, and turned into kExitFailed;
// nothing escapes to the caller.

// Exit statuses of the command-line actions.
enum ExitStatus {
    kExitOk = 0,       // everything read; check: no error or warning
    kExitProblems = 1, // events, calls: damaged log lines skipped; check: errors or warnings found
    kExitFailed = 2,   // the card cannot be read, or the command line is wrong
};

// Where the verbs write: a device, and the encoding its text for people takes.
struct TextOutput
{
    QIODevice &device;
    const LocaleEncoder &encoder;

    // Throws CardError when the device takes not all of it.
    void write(const QString &text) const;
};

// Runs an action other than the window (which it refuses): help, version, a refusal, or a verb
// on the card in command.card. Results go to out (the CSV as
// bytes in the encoding asked for, the help and the findings as text),
// messages to err. Writes nothing to the card. Gives the exit status.
int runCommand(const CommandLine &command, const TextOutput &out, const TextOutput &err);

// The same on the process's standard output and standard error, text in the
// locale's encoding (LocaleEncoder::ofProcess; on Windows a console is
// written through the wide console API), each write checked: output that
// fails (a full disk, /dev/full, a closed standard output) gives kExitFailed
// with the system's reason on standard error. A reader gone away (EPIPE)
// gives kExitFailed with nothing said; by default the signal SIGPIPE ends the
// process before that. Defined per platform (internal/posix, internal/windows).
int runCommand(const CommandLine &command);

// Gives a closed standard output or error a stand-in that fails every write
// as the closed descriptor does ("Bad file descriptor"), so that no file the
// program opens later takes its number and receives its output. Called first
// thing, before anything opens a file. Defined per platform.
void reserveClosedStandardStreams();
