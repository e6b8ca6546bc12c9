// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileopsscope.h"

#include <QString>
#include <QtGlobal>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// The system calls of the card writer on POSIX systems, one virtual function
// each, so that a test can fail any one of them with the error it chooses.
// The default passes every call to the system: each returns what the system
// call returns and leaves errno as the system set it.
class FileOps
{
public:
    // A file or folder as the system holds it open: a descriptor.
    using Handle = int;
    static constexpr Handle kNoHandle = -1;
    // What a replaced file passes on to the file taking its place.
    struct Kept
    {
        mode_t mode;
        uid_t owner;
        gid_t group;
    };
    // The system's text for the last failed call (errno's).
    static QString lastError();

    virtual ~FileOps() = default;

    virtual int openAt(int folder, const char *name, int flags, mode_t mode);
    virtual int statAt(int folder, const char *name, struct stat *info); // a link is not followed
    virtual int stat(int fd, struct stat *info);
    virtual int accessAt(int folder, const char *name, int mode); // for the effective user
    virtual ssize_t write(int fd, const void *data, size_t size);
    virtual int changeMode(int fd, mode_t mode);              // fchmod
    virtual int changeOwner(int fd, uid_t owner, gid_t group); // fchown
    virtual int syncData(int fd); // fdatasync
    virtual int sync(int fd);     // fsync
    virtual int renameAt(int folder, const char *from, const char *to);
    virtual int unlinkAt(int folder, const char *name);
    virtual int close(int fd);
    virtual int lock(int fd, int operation); // flock
    // The FAT volume serial of the file system holding the folder open as fd;
    // none on other file systems.
    virtual std::optional<quint32> volumeSerial(int fd);

    // The calls in force: the system's, unless a Scope put others in place.
    static FileOps &current();
    using Scope = FileOpsScope;

private:
    friend class FileOpsScope;
    static FileOps *&inForce();
};
