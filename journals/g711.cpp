// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/g711.h"

#include <array>

namespace {

using Table = std::array<qint16, 256>;

constexpr quint8 kSignBit = 0x80;
constexpr quint8 kSegmentMask = 0x70;
constexpr int kSegmentShift = 4;
constexpr quint8 kStepMask = 0x0F;

// A-law inverts every other bit on the line, so that silence is no run of
// zeros; the sign bit set means positive.
constexpr quint8 kALawInversion = 0x55;
constexpr int kALawHalfStep = 8;
constexpr int kALawSegmentBase = 0x108;

// μ-law inverts all bits, and its segments start at a bias of 0x84 (33 << 2)
// taken off again at the end.
constexpr int kMuLawBias = 0x84;

constexpr qint16 aLawLinear(quint8 code)
{
    const int a = code ^ kALawInversion;
    const int segment = (a & kSegmentMask) >> kSegmentShift;
    int value = (a & kStepMask) << 4;
    if (segment == 0)
        value += kALawHalfStep;
    else
        value = (value + kALawSegmentBase) << (segment - 1);
    return qint16((a & kSignBit) ? value : -value);
}

constexpr qint16 muLawLinear(quint8 code)
{
    const int u = quint8(~code);
    const int value = (((u & kStepMask) << 3) + kMuLawBias) << ((u & kSegmentMask) >> kSegmentShift);
    return qint16((u & kSignBit) ? kMuLawBias - value : value - kMuLawBias);
}

constexpr Table table(qint16 (*expand)(quint8))
{
    Table samples{};
    for (int code = 0; code < 256; ++code)
        samples[std::size_t(code)] = expand(quint8(code));
    return samples;
}

constexpr Table kALaw = table(aLawLinear);
constexpr Table kMuLaw = table(muLawLinear);

} // namespace

qint16 aLawSample(quint8 code)
{
    return kALaw[code];
}

qint16 muLawSample(quint8 code)
{
    return kMuLaw[code];
}
