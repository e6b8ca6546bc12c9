// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops.h"

#include <QStringList>

#include <cerrno>
#include <functional>

// The card writer's system calls, each logged by name and passed on to the
// system, except the failAt-th (counting from 1; 0 fails none), which fails
// with error instead; with only given, just the calls of that name count. A
// clean run (failAt 0) tells how many calls a save makes and in what order.
// onFail, when set, runs at the failing call before it fails (to look at the
// folder meanwhile, or to kill the process there). In force for its lifetime.
class FaultyOps : public FileOps
{
public:
    explicit FaultyOps(int failAt = 0, int error = EIO, const char *only = nullptr)
        : m_failAt(failAt), m_error(error), m_only(only)
    {
    }

    const QStringList &calls() const { return m_calls; }
    std::function<void()> onFail;

    int openAt(int folder, const char *name, int flags, mode_t mode) override
    {
        return fails("openAt") ? -1 : FileOps::openAt(folder, name, flags, mode);
    }
    int statAt(int folder, const char *name, struct stat *info) override
    {
        return fails("statAt") ? -1 : FileOps::statAt(folder, name, info);
    }
    int stat(int fd, struct stat *info) override { return fails("stat") ? -1 : FileOps::stat(fd, info); }
    int accessAt(int folder, const char *name, int mode) override
    {
        return fails("accessAt") ? -1 : FileOps::accessAt(folder, name, mode);
    }
    ssize_t write(int fd, const void *data, size_t size) override
    {
        return fails("write") ? -1 : FileOps::write(fd, data, size);
    }
    int changeMode(int fd, mode_t mode) override { return fails("changeMode") ? -1 : FileOps::changeMode(fd, mode); }
    int changeOwner(int fd, uid_t owner, gid_t group) override
    {
        return fails("changeOwner") ? -1 : FileOps::changeOwner(fd, owner, group);
    }
    int syncData(int fd) override { return fails("syncData") ? -1 : FileOps::syncData(fd); }
    int sync(int fd) override { return fails("sync") ? -1 : FileOps::sync(fd); }
    int renameAt(int folder, const char *from, const char *to) override
    {
        return fails("renameAt") ? -1 : FileOps::renameAt(folder, from, to);
    }
    int unlinkAt(int folder, const char *name) override
    {
        return fails("unlinkAt") ? -1 : FileOps::unlinkAt(folder, name);
    }
    int lock(int fd, int operation) override { return fails("lock") ? -1 : FileOps::lock(fd, operation); }
    // A failed close still releases the descriptor, as on Linux.
    int close(int fd) override
    {
        const bool failing = fails("close");
        const int result = FileOps::close(fd);
        if (!failing)
            return result;
        errno = m_error;
        return -1;
    }

private:
    bool fails(const char *call)
    {
        m_calls << QLatin1String(call);
        if (m_only && qstrcmp(call, m_only) != 0)
            return false;
        if (++m_counted != m_failAt)
            return false;
        if (onFail)
            onFail();
        errno = m_error;
        return true;
    }

    int m_failAt;
    int m_error;
    const char *m_only;
    int m_counted = 0;
    QStringList m_calls;
    Scope m_scope{*this};
};
