// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// What plays a WAV format here: the format's name as the user knows it and
// the Debian package whose GStreamer plug-in decodes it, to name both when a
// recording does not open for want of a decoder. Nothing for a format tag
// not listed; no failure.
struct WavDecoder
{
    QString format;
    QString package; // empty where decoders come in no package (Windows)
};

std::optional<WavDecoder> wavDecoder(quint16 formatTag);
