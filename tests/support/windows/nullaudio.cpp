// SPDX-License-Identifier: GPL-3.0-or-later
#include "nullaudio.h"

// Nothing to start from inside: a Windows process cannot start a sound server
// for wine. scripts/test-windows.sh gives wine's PulseAudio driver a private
// null sink before the tests start, and on Windows itself the system's own
// output is used.
QString ensureNullAudio()
{
    return QString();
}
