// SPDX-License-Identifier: GPL-3.0-or-later
#include "withoutroot.h"

#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

namespace {
// Swaps root's effective user id for kNobody until destruction; for other users nothing changes.
constexpr uid_t kNobody = 65534;
}

WithoutRoot::WithoutRoot() : m_dropped(geteuid() == 0 && seteuid(kNobody) == 0) {}

WithoutRoot::~WithoutRoot()
{
    // Going on without root would affect every later test.
    if (m_dropped && seteuid(0) != 0)
        abort();
}
