// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptoroutput.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

DescriptorOutput::DescriptorOutput(int descriptor)
    : m_descriptor(descriptor)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 DescriptorOutput::readData(char *, qint64)
{
    return -1;
}

qint64 DescriptorOutput::writeData(const char *data, qint64 size)
{
    // One ::write may take only part: after 40 of 100 bytes the loop goes on at byte 40.
    qint64 written = 0;
    while (written < size && !m_readerGone) {
        const ssize_t count = ::write(m_descriptor, data + written, static_cast<size_t>(size - written));
        if (count >= 0) {
            written += count;
        } else if (errno == EPIPE) {
            m_readerGone = true;
        } else if (errno != EINTR) {
            setErrorString(qt_error_string(errno));
            return -1;
        }
    }
    // Also the full size after EPIPE, so a caller comparing counts sees no failure.
    return size;
}

void reserveClosedStandardStreams()
{
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read only: a write to it fails with EBADF, as it would on the closed descriptor.
        const int standIn = ::open("/dev/null", O_RDONLY);
        // open() gives the lowest free number. With only 1 closed, standIn is 1 itself and must
        // stay open; with 0 closed too, it is 0, gets copied to 1 and is closed again.
        if (standIn >= 0 && standIn != descriptor) {
            ::dup2(standIn, descriptor);
            ::close(standIn);
        }
    }
}
