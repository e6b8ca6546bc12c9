// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptoroutput.h"

#include <cerrno>

#include <unistd.h>

// Sends bytes to a file descriptor unbuffered, repeating write() until the whole block is taken.
DescriptorOutput::DescriptorOutput(int descriptor)
    : m_descriptor(descriptor)
{
}

qint64 DescriptorOutput::writeData(const char *data, qint64 size)
{
    qint64 written = 0;
    while (written < size && !readerGone()) {
        const ssize_t count = ::write(m_descriptor, data + written, static_cast<size_t>(size - written));
        if (count >= 0) {
            written += count;
        } else if (errno == EPIPE) {
            setReaderGone();
        } else if (errno != EINTR) {
            setErrorString(qt_error_string(errno));
            return -1;
        }
    }
    // A departed reader also ends here, with the full size claimed, so only readerGone() tells the
    // loss.
    return size;
}
