// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

// The files opened in a folder while this lives, by anyone, this process
// included, the folder's own listing left out: what tells a recording read
// from one left alone, and in what order they were read.
class OpenedFiles
{
public:
    explicit OpenedFiles(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenedFiles() { ::close(m_fd); }
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    // The names opened since the last call, in order.
    QStringList names() const
    {
        alignas(inotify_event) char buffer[4096];
        QStringList opened;
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    opened << QFile::decodeName(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opened;
    }
    int opened() const { return int(names().size()); }

private:
    int m_fd;
};
