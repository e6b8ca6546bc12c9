// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/wavdecoder.h"

#include "screens/player/platformdecoding.h"

namespace {

// wavparse, alawdec and mulawdec are in the "good" set, adpcmdec and gsmdec
// in the "bad" one.
constexpr char kGood[] = "gstreamer1.0-plugins-good";
constexpr char kBad[] = "gstreamer1.0-plugins-bad";

// One row per format tag; wavDecoder() takes the first row that matches, so a tag should appear
// once.
const struct
{
    quint16 tag;
    const char *format;
    const char *package;
} kDecoders[] = {
    {0x0001, "PCM", kGood},
    {0x0002, "MS ADPCM", kBad},
    {0x0003, "IEEE float", kGood},
    {0x0006, "A-law", kGood},
    {0x0007, "μ-law", kGood},
    {0x0011, "IMA ADPCM", kBad},
    {0x0031, "GSM 6.10", kBad},
    {0x0055, "MP3", kGood},
};

} // namespace

// Tag 0x0006 gives "A-law" with the package of the good set where decodersInPackages is true, and
// with an empty package elsewhere. The format is read as UTF-8 because of the μ in "μ-law";
// package names are plain ASCII.
std::optional<WavDecoder> wavDecoder(quint16 formatTag)
{
    for (const auto &decoder : kDecoders) {
        if (decoder.tag == formatTag)
            return WavDecoder{QString::fromUtf8(decoder.format), kPlatformDecoding.decodersInPackages
                                                                     ? QString::fromLatin1(decoder.package)
                                                                     : QString()};
    }
    return std::nullopt;
}
