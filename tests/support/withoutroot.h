// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Root reads and writes anywhere: a test of a refused permission drops the
// process's effective user id to "nobody" for its lifetime when run as root
// (as CI runs). The group stays root's: files and folders the test touches
// meanwhile must let group and others in. On Windows nobody is above the
// read-only attribute and a file's sharing, so there is nothing to drop.
class WithoutRoot
{
public:
    WithoutRoot();
    ~WithoutRoot();
    WithoutRoot(const WithoutRoot &) = delete;
    WithoutRoot &operator=(const WithoutRoot &) = delete;

private:
    bool m_dropped = false;
};
