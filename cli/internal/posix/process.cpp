// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line meets of its process on Linux: arguments in the
// encoding of file names, file descriptors, the locale's encoding.
#include "cli/commandline.h"
#include "cli/commands.h"
#include "cli/localeencoder.h"
#include "descriptoroutput.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void reserveClosedStandardStreams()
{
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read only: a write to it fails with EBADF, as it would on the closed descriptor.
        const int standIn = ::open("/dev/null", O_RDONLY);
        if (standIn >= 0 && standIn != descriptor) {
            ::dup2(standIn, descriptor);
            ::close(standIn);
        }
    }
}

int runCommand(const CommandLine &command)
{
    DescriptorOutput out(STDOUT_FILENO);
    DescriptorOutput err(STDERR_FILENO);
    const LocaleEncoder encoder = LocaleEncoder::ofProcess();
    const int status = runCommand(command, {out, encoder}, {err, encoder});
    // What the reader did not take was not delivered: no success, but nothing to say either.
    return out.readerGone() ? kExitFailed : status;
}
