// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What a benchmark measures of its own process, as the system counts it.

// Processor time used so far, user and system, in seconds.
double processorSeconds();

// The most memory the process has held resident so far, in bytes (on
// Windows its peak working set).
qint64 peakResidentBytes();
