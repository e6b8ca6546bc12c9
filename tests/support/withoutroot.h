// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

// Root reads and writes anywhere: a test of a refused permission drops the
// process's effective user id to "nobody" for its lifetime when run as root
// (as CI runs). The group stays root's: files and folders the test touches
// meanwhile must let group and others in.
class WithoutRoot
{
public:
    WithoutRoot() : m_dropped(geteuid() == 0 && seteuid(kNobody) == 0) {}
    ~WithoutRoot()
    {
        if (m_dropped && seteuid(0) != 0)
            abort();
    }
    WithoutRoot(const WithoutRoot &) = delete;
    WithoutRoot &operator=(const WithoutRoot &) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_dropped;
};
