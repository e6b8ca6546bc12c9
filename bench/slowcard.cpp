// SPDX-License-Identifier: GPL-3.0-or-later
// A model of a card in a USB card reader, preloaded (LD_PRELOAD) into a
// program run on a card folder: the first open of each file or folder under
// SLOWCARD_DIR costs 1 ms (the reader's random read of its first cluster),
// and reading its bytes costs 20 MB/s, charged once per file, as the system
// caches what it has read: a process is a card inserted cold. Only the
// calls the program makes are slowed; the machine's own disk speed is kept.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

constexpr long kOpenNanos = 1000000;         // 1 ms
constexpr double kNanosPerByte = 1e9 / 20e6; // 20 MB/s

struct Model
{
    std::mutex mutex;
    std::string folder;
    std::unordered_map<ino_t, off_t> charged; // bytes already paid for, by file
    std::unordered_map<int, ino_t> files;     // open descriptors of card files
};

Model &model()
{
    static Model *instance = [] {
        auto *m = new Model;
        if (const char *dir = getenv("SLOWCARD_DIR"))
            m->folder = dir;
        return m;
    }();
    return *instance;
}

void pause(double nanos)
{
    timespec wait{time_t(nanos / 1e9), long(nanos) % 1000000000};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

void opened(int fd, const char *path)
{
    Model &m = model();
    if (fd < 0 || m.folder.empty() || strncmp(path, m.folder.c_str(), m.folder.size()) != 0)
        return;
    struct stat info = {};
    if (fstat(fd, &info) != 0)
        return;
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(m.mutex);
        first = m.charged.emplace(info.st_ino, 0).second;
        m.files[fd] = info.st_ino;
    }
    if (first)
        pause(kOpenNanos);
}

void charge(int fd, ssize_t got)
{
    if (got <= 0)
        return;
    Model &m = model();
    off_t owed = 0;
    {
        const std::lock_guard<std::mutex> lock(m.mutex);
        const auto file = m.files.find(fd);
        if (file == m.files.end())
            return;
        struct stat info = {};
        fstat(fd, &info);
        off_t &paid = m.charged[file->second];
        owed = std::min<off_t>(got, std::max<off_t>(info.st_size - paid, 0));
        paid += owed;
    }
    pause(double(owed) * kNanosPerByte);
}

template <typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The system's call of that name (with dir first for the *at calls), the
// file charged as opened.
template <typename... Dir>
int openVia(const char *name, va_list args, const char *path, int flags, Dir... dir)
{
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0;
    const auto real = next<int (*)(Dir..., const char *, int, ...)>(name);
    const int fd = real(dir..., path, flags, mode);
    opened(fd, path);
    return fd;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = openVia("open", args, path, flags);
    va_end(args);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = openVia("open64", args, path, flags);
    va_end(args);
    return fd;
}

int openat(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = openVia("openat", args, path, flags, dir);
    va_end(args);
    return fd;
}

int openat64(int dir, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = openVia("openat64", args, path, flags, dir);
    va_end(args);
    return fd;
}

ssize_t read(int fd, void *buffer, size_t size)
{
    static auto real = next<ssize_t (*)(int, void *, size_t)>("read");
    const ssize_t got = real(fd, buffer, size);
    charge(fd, got);
    return got;
}

ssize_t pread64(int fd, void *buffer, size_t size, off64_t offset)
{
    static auto real = next<ssize_t (*)(int, void *, size_t, off64_t)>("pread64");
    const ssize_t got = real(fd, buffer, size, offset);
    charge(fd, got);
    return got;
}

int close(int fd)
{
    static auto real = next<int (*)(int)>("close");
    {
        Model &m = model();
        const std::lock_guard<std::mutex> lock(m.mutex);
        m.files.erase(fd);
    }
    return real(fd);
}
}
