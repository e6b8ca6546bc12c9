// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/imaadpcm.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxChannels = 2;
constexpr int kHeaderSize = 4;  // per channel
constexpr int kWordSize = 4;    // of one channel's nibbles within the block
constexpr int kWordSamples = 8; // nibbles in such a word
constexpr int kStepIndexOffset = 2;

constexpr std::array<qint16, 89> kSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kMaxStepIndex = int(kSteps.size()) - 1;

// How the step index moves after a nibble: down after small ones, up the
// more the larger the magnitude (the sign bit, 8, plays no part).
constexpr int kIndexMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kSignBit = 8;
constexpr int kMagnitudeBits = 7;

class ChannelState
{
public:
    ChannelState(const char *header)
        : m_sample(qFromLittleEndian<qint16>(header))
        , m_stepIndex(std::clamp<int>(quint8(header[kStepIndexOffset]), 0, kMaxStepIndex))
    {
    }

    qint16 sample() const { return qint16(m_sample); }

    // The difference is step * (magnitude + 1/2) / 4, summed in the shifts
    // the coder used, so that the decoder lands on the coder's own values.
    qint16 next(int nibble)
    {
        const int step = kSteps[std::size_t(m_stepIndex)];
        int difference = step >> 3;
        if (nibble & 4)
            difference += step;
        if (nibble & 2)
            difference += step >> 1;
        if (nibble & 1)
            difference += step >> 2;
        m_sample = std::clamp<int>((nibble & kSignBit) ? m_sample - difference : m_sample + difference, -32768, 32767);
        m_stepIndex = std::clamp(m_stepIndex + kIndexMoves[nibble & kMagnitudeBits], 0, kMaxStepIndex);
        return qint16(m_sample);
    }

private:
    int m_sample;
    int m_stepIndex;
};

} // namespace

int imaAdpcmSamples(qsizetype size, int channels)
{
    if (channels < 1 || channels > kMaxChannels || size < kHeaderSize * channels)
        return 0;
    const qsizetype words = (size - kHeaderSize * channels) / (kWordSize * channels);
    return int(1 + words * kWordSamples);
}

int decodeImaAdpcmBlock(const char *block, qsizetype size, int channels, qint16 *out)
{
    const int samples = imaAdpcmSamples(size, channels);
    if (samples == 0)
        return 0;
    for (int channel = 0; channel < channels; ++channel) {
        ChannelState state(block + kHeaderSize * channel);
        qint16 *to = out + channel;
        *to = state.sample();
        const char *word = block + kHeaderSize * channels + kWordSize * channel;
        for (int decoded = 1; decoded < samples; word += kWordSize * channels) {
            for (int byte = 0; byte < kWordSize; ++byte, decoded += 2) {
                const quint8 pair = quint8(word[byte]);
                to += channels;
                *to = state.next(pair & 0x0F);
                to += channels;
                *to = state.next(pair >> 4);
            }
        }
    }
    return samples;
}
