// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileops.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <unistd.h>

// Passes the card writer's calls to the kernel. Names are resolved against an open folder
// descriptor, so the steps from inspection to rename stay in one folder even if its path comes to
// lead elsewhere. Callers test errno straight after a failure, so nothing may run in between that
// could change it.
int FileOps::openAt(int folder, const char *name, int flags, mode_t mode)
{
    return ::openat(folder, name, flags, mode);
}

int FileOps::statAt(int folder, const char *name, struct stat *info)
{
    return ::fstatat(folder, name, info, AT_SYMLINK_NOFOLLOW);
}

int FileOps::stat(int fd, struct stat *info)
{
    return ::fstat(fd, info);
}

int FileOps::accessAt(int folder, const char *name, int mode)
{
    return ::faccessat(folder, name, mode, AT_EACCESS);
}

ssize_t FileOps::write(int fd, const void *data, size_t size)
{
    return ::write(fd, data, size);
}

int FileOps::changeMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int FileOps::changeOwner(int fd, uid_t owner, gid_t group)
{
    return ::fchown(fd, owner, group);
}

int FileOps::syncData(int fd)
{
    return ::fdatasync(fd);
}

// Serves folders as well as files: the writer syncs its folder through this after the rename.
int FileOps::sync(int fd)
{
    return ::fsync(fd);
}

// Both names are in one folder, so the rename replaces an existing target in a single step.
int FileOps::renameAt(int folder, const char *from, const char *to)
{
    return ::renameat(folder, from, folder, to);
}

int FileOps::unlinkAt(int folder, const char *name)
{
    return ::unlinkat(folder, name, 0);
}

int FileOps::close(int fd)
{
    return ::close(fd);
}

// The lock belongs to the open file and goes when its last descriptor is closed, so no unlock is
// needed.
int FileOps::lock(int fd, int operation)
{
    return ::flock(fd, operation);
}

std::optional<quint32> FileOps::volumeSerial(int fd)
{
    __u32 serial = 0;
    // Other file systems refuse this request, and the refusal becomes an empty result.
    if (::ioctl(fd, FAT_IOCTL_GET_VOLUME_ID, &serial) != 0)
        return std::nullopt;
    return serial;
}

QString FileOps::lastError()
{
    return qt_error_string(errno);
}
