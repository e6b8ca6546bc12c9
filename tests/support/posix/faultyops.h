// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "faultschedule.h"
#include "fileops.h"

#include <cerrno>

// The card writer's system calls, each logged by name and passed on to the
// system, except the one the schedule fails (FaultSchedule), which fails
// with error instead. In force for its lifetime.
class FaultyOps : public FileOps, public FaultSchedule
{
public:
    // What a test fails calls with: the errors of a card giving an I/O error
    // and of a full card, and the text the writer then gives.
    static constexpr int kIoError = EIO;
    static constexpr int kNoSpace = ENOSPC;
    static QString reason(int error) { return qt_error_string(error); }
    // The calls that write a temporary file's bytes, make them durable, and
    // put the new file in its target's place.
    static constexpr const char *kWriteCall = "write";
    static constexpr const char *kSyncDataCall = "syncData";
    static constexpr const char *kReplaceCall = "renameAt";

    explicit FaultyOps(int failAt = 0, int error = kIoError, const char *only = nullptr)
        : FaultSchedule(failAt, only), m_error(error)
    {
    }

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
        if (!failsNow(call))
            return false;
        errno = m_error;
        return true;
    }

    int m_error;
    Scope m_scope{*this};
};
