// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The system's own sentence for a Windows error code (GetLastError), in the
// user's language as FormatMessageW gives it (Russian on a Russian Windows),
// without the line break it ends with; the code in figures when the system
// has no sentence for it.
QString systemErrorText(unsigned long code);
