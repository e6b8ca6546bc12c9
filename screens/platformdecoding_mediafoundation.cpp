// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformdecoding.h"

// Media Foundation's WAV source plays PCM; whether a Windows has decoders of
// A-law, μ-law, IMA ADPCM or GSM 6.10 depends on the codecs installed there.
const PlatformDecoding kPlatformDecoding = {true, false};
