// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandline.h"

class LocaleEncoder;
class QIODevice;

// The command line ends in an exit status: every CardError of the layers below
// is caught here, its message written to err, and turned into kExitFailed;
// nothing escapes to the caller.

// Exit statuses of the command-line actions.
enum ExitStatus {
    kExitOk = 0,       // everything read; check: no error or warning
    kExitProblems = 1, // events, calls: damaged log lines skipped; check: errors or warnings found
    kExitFailed = 2,   // the card cannot be read, or the command line is wrong
};

// Runs an action other than the window (which it refuses): help, version, a refusal, or a verb
// on command.card (which becomes cardDir()). Results go to out (the CSV as
// bytes in the encoding asked for, the help and the findings as text),
// messages to err; text goes through encoder. Writes nothing to the card.
// Gives the exit status.
int runCommand(const CommandLine &command, QIODevice &out, QIODevice &err, const LocaleEncoder &encoder);

// The same on the process's standard output and standard error, text in the
// locale's encoding (LocaleEncoder::ofProcess), each write
// checked: output that fails (a full disk, /dev/full, a closed standard
// output) gives kExitFailed with the system's reason on standard error. A
// reader gone away (EPIPE) gives kExitFailed with nothing said; by default
// the signal SIGPIPE ends the process before that.
int runCommand(const CommandLine &command);
