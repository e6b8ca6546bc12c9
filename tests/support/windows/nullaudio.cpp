// SPDX-License-Identifier: GPL-3.0-or-later
#include "nullaudio.h"

// Nothing to start: Windows (and wine) has no sound server of its own to put
// in place, and a private null output is what a machine without a sound card
// already has.
QString ensureNullAudio()
{
    return QString();
}
