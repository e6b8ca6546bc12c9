// SPDX-License-Identifier: GPL-3.0-or-later
#include "processusage.h"

#include <windows.h>
#include <psapi.h>

namespace {

// FILETIME counts 100-nanosecond ticks.
double seconds(const FILETIME &time)
{
    // Widening comes first, as shifting a 32-bit value by 32 is undefined; high 0 and low
    // 25,000,000 give 2.5.
    return double((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
}

} // namespace

double processorSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    // These two hold durations, not dates, so they add up; with several threads the sum can exceed
    // elapsed time.
    return seconds(kernel) + seconds(user);
}

qint64 peakResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return qint64(counters.PeakWorkingSetSize);
}
