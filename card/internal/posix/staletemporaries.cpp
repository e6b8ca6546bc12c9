// SPDX-License-Identifier: GPL-3.0-or-later
// Stale temporaries on a POSIX system: a writer holds its temporary file
// locked with flock.
#include "staletemporaries.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor closed with its owner.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool isSameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes name from folder when it is a regular file no writer holds. The
// lock is held until the name is gone, and the name must still lead to the
// locked file.
bool removeUnheld(int folder, const QByteArray &name)
{
    const Descriptor file(::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened = {};
    struct stat named = {};
    return file.fd() >= 0 && ::fstat(file.fd(), &opened) == 0 && S_ISREG(opened.st_mode)
        && ::flock(file.fd(), LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && isSameFile(opened, named)
        && ::unlinkat(folder, name.constData(), 0) == 0;
}

} // namespace

bool removeIfUnheld(const QString &folder, const QString &name)
{
    const Descriptor dir(
        ::openat(AT_FDCWD, QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return dir.fd() >= 0 && removeUnheld(dir.fd(), QFile::encodeName(name));
}
