// SPDX-License-Identifier: GPL-3.0-or-later
#include "openedfiles.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

// Watches one folder through inotify and reports the names of files opened in it. The watch begins
// in the constructor; names() drains the queued events, so a later call returns only what was
// opened since.
OpenedFiles::OpenedFiles(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
}

OpenedFiles::~OpenedFiles()
{
    ::close(m_fd);
}

QString OpenedFiles::unsupported()
{
    return QString();
}

QStringList OpenedFiles::names() const
{
    alignas(inotify_event) char buffer[4096];
    QStringList opened;
    // The descriptor does not block: read() fails on an empty queue, which ends the loop.
    for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
        for (char *at = buffer; at < buffer + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                opened << QFile::decodeName(event->name);
            // Events vary in length: len counts the name field, padding included.
            at += sizeof(inotify_event) + event->len;
        }
    }
    return opened;
}
