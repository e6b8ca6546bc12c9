// SPDX-License-Identifier: GPL-3.0-or-later
#include "processusage.h"

#include <sys/resource.h>
#include <time.h>

// Both figures are kernel totals over all the process's threads since it started; the zeroed
// structs make a failed call give 0.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024; // counted in KiB
}
