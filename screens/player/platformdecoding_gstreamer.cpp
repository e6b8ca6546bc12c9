// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/platformdecoding.h"

// GStreamer plays the file itself, which keeps the memory of a long
// recording off the program and seeks in it as it plays.
const PlatformDecoding kPlatformDecoding = {false, true};
