// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/platformdecoding.h"

// Whether a Windows has decoders of A-law, μ-law, IMA ADPCM or GSM 6.10
// depends on the codecs installed there; and Media Foundation's session, as
// Qt 6.4 builds it, reaches no audio output under wine, where the tests run.
const PlatformDecoding kPlatformDecoding = {true, false};
