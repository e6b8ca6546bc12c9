// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Who decodes the telephones' recordings on this platform, chosen by the
// build (one implementation per platform): on Linux GStreamer's plug-ins
// decode every layout, and a missing one is a Debian package to name; on
// Windows the player decodes what it can itself (recordingdecoder.h) and
// plays it (PcmPlayback), Media Foundation the rest, and a layout neither
// decodes is named without a package.
struct PlatformDecoding
{
    bool playerDecodes;      // the player, not the back end, decodes what it can
    bool decodersInPackages; // a missing decoder comes in a Debian package
};

extern const PlatformDecoding kPlatformDecoding;
