// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/largeblocks.h"

#include <cstdlib> // says whether the C library is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

void keepLargeBlocksMapped()
{
#ifdef __GLIBC__
    constexpr int kMappedFrom = 2 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    // A fixed threshold also fixes the trim threshold at its small default,
    // and the heap would be given back and faulted in again at every journal;
    // twice the threshold is what glibc's own adjustment would pair with it.
    mallopt(M_TRIM_THRESHOLD, 2 * kMappedFrom);
#endif
}
