// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/gsmdecoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMinWord = -32768;
constexpr int kMaxWord = 32767;

// The standard's arithmetic: 16-bit words, sums and products saturating.
qint16 saturate(qint32 value)
{
    return qint16(std::clamp(value, kMinWord, kMaxWord));
}

qint16 add(int a, int b)
{
    return saturate(a + b);
}

qint16 sub(int a, int b)
{
    return saturate(a - b);
}

// a × b in Q15, rounded: the one product that overflows is −1 × −1.
qint16 multRound(int a, int b)
{
    if (a == kMinWord && b == kMinWord)
        return qint16(kMaxWord);
    return qint16((a * b + 16384) >> 15);
}

qint16 shiftRight(int a, int n)
{
    if (n >= 16)
        return qint16(a < 0 ? -1 : 0);
    if (n <= -16)
        return 0;
    return qint16(n < 0 ? a * (1 << -n) : a >> n);
}

qint16 shiftLeft(int a, int n)
{
    if (n >= 16)
        return 0;
    if (n <= -16)
        return qint16(a < 0 ? -1 : 0);
    return n < 0 ? shiftRight(a, -n) : qint16(a * (1 << n));
}

// Table 1.1 of the standard: per log area ratio its width in bits, and the
// constants that undo its quantization (B, MIC and 1/A).
constexpr int kRatioBits[] = {6, 6, 5, 5, 4, 4, 3, 3};
constexpr int kRatioOffset[] = {0, 0, 2048, -2560, 94, -1792, -341, -1144};   // B
constexpr int kRatioMinimum[] = {-32, -32, -16, -16, -8, -8, -4, -4};        // MIC
constexpr int kRatioInverseScale[] = {13107, 13107, 13107, 13107, 19223, 17476, 31454, 29708}; // INVA

constexpr int kLagBits = 7;
constexpr int kGainBits = 2;
constexpr int kGridBits = 2;
constexpr int kBlockMaxBits = 6;
constexpr int kPulseBits = 3;

constexpr int kMinLag = 40;
constexpr int kGains[] = {3277, 11469, 21299, 32767};                                     // QLB
constexpr int kMantissaFactors[] = {18431, 20479, 22527, 24575, 26623, 28671, 30719, 32767}; // FAC
constexpr int kGridSpacing = 3;
constexpr int kDeemphasis = 28180;
constexpr int kThirteenBits = 0xFFF8; // the decoder's output keeps 13 of 16 bits

// The piecewise-linear map of an interpolated log area ratio to its
// reflection coefficient (LARp to rp).
qint16 reflection(qint16 ratio)
{
    const int magnitude = ratio == kMinWord ? kMaxWord : std::abs(int(ratio));
    const int mapped = magnitude < 11059 ? magnitude << 1
        : magnitude < 20070              ? magnitude + 11059
                                         : add(magnitude >> 2, 26112);
    return qint16(ratio < 0 ? -mapped : mapped);
}

} // namespace

// Reads the block's bits least significant first, as Microsoft's layout packs
// them across byte boundaries and across the two frames.
class GsmDecoder::BitReader
{
public:
    explicit BitReader(const char *bytes)
        : m_bytes(reinterpret_cast<const quint8 *>(bytes))
    {
    }

    int read(int count)
    {
        int value = 0;
        for (int bit = 0; bit < count; ++bit, ++m_position)
            value |= ((m_bytes[m_position >> 3] >> (m_position & 7)) & 1) << bit;
        return value;
    }

private:
    const quint8 *m_bytes;
    int m_position = 0;
};

void GsmDecoder::decodeBlock(const char *block, qint16 *out)
{
    BitReader bits(block);
    for (qint16 *frameOut = out; frameOut < out + kBlockSamples; frameOut += kFrameSamples)
        decodeFrame(readFrame(bits), frameOut);
}

GsmDecoder::Frame GsmDecoder::readFrame(BitReader &bits)
{
    Frame frame;
    for (int i = 0; i < kCoefficients; ++i)
        frame.logAreaRatios[std::size_t(i)] = bits.read(kRatioBits[i]);
    for (Frame::Subframe &subframe : frame.subframes) {
        subframe.lag = bits.read(kLagBits);
        subframe.gain = bits.read(kGainBits);
        subframe.grid = bits.read(kGridBits);
        subframe.blockMax = bits.read(kBlockMaxBits);
        for (int &pulse : subframe.pulses)
            pulse = bits.read(kPulseBits);
    }
    return frame;
}

void GsmDecoder::decodeFrame(const Frame &frame, qint16 *out)
{
    for (int i = 0; i < kSubframes; ++i) {
        synthesizeSubframe(frame.subframes[std::size_t(i)]);
        std::copy(m_history.end() - kSubframeSamples, m_history.end(), out + i * kSubframeSamples);
    }
    synthesizeShortTerm(frame.logAreaRatios, out);
    postprocess(out);
}

void GsmDecoder::synthesizeSubframe(const Frame::Subframe &subframe)
{
    // The block maximum's code splits into an exponent and a 3-bit mantissa
    // (the normalized mantissa less 8).
    int exponent = subframe.blockMax > 15 ? (subframe.blockMax >> 3) - 1 : 0;
    int mantissa = subframe.blockMax - (exponent << 3);
    if (mantissa == 0) {
        exponent = -4;
        mantissa = 7;
    } else {
        while (mantissa <= 7) {
            mantissa = mantissa << 1 | 1;
            --exponent;
        }
        mantissa -= 8;
    }
    const int factor = kMantissaFactors[mantissa];
    const int shift = sub(6, exponent);
    const int rounding = shiftLeft(1, sub(shift, 1));

    // The residual: 13 pulses on every third sample from the grid's offset,
    // zero between them.
    std::array<qint16, kSubframeSamples> residual{};
    for (int i = 0; i < kPulses; ++i) {
        const int pulse = ((subframe.pulses[std::size_t(i)] << 1) - 7) * (1 << 12); // the 3-bit code made signed
        residual[std::size_t(subframe.grid + kGridSpacing * i)] =
            shiftRight(add(multRound(factor, pulse), rounding), shift);
    }

    // A lag outside 40..120 was never sent: the last one holds.
    const int lag = subframe.lag < kMinLag || subframe.lag > kMaxLag ? m_lastLag : subframe.lag;
    m_lastLag = lag;
    std::copy(m_history.begin() + kSubframeSamples, m_history.end(), m_history.begin());
    qint16 *current = m_history.data() + kMaxLag;
    for (int k = 0; k < kSubframeSamples; ++k)
        current[k] = add(residual[std::size_t(k)], multRound(kGains[subframe.gain], current[k - lag]));
}

void GsmDecoder::synthesizeShortTerm(const std::array<int, kCoefficients> &codes, qint16 *samples)
{
    const std::array<qint16, kCoefficients> &previous = m_decodedRatios[std::size_t(m_current)];
    m_current ^= 1;
    std::array<qint16, kCoefficients> &ratios = m_decodedRatios[std::size_t(m_current)];
    for (int i = 0; i < kCoefficients; ++i) {
        const int scaled = sub(add(codes[std::size_t(i)], kRatioMinimum[i]) * (1 << 10), kRatioOffset[i] * 2);
        const int unscaled = multRound(kRatioInverseScale[i], scaled);
        ratios[std::size_t(i)] = add(unscaled, unscaled);
    }

    // The coefficients move from the last frame's to this one's over its
    // first 40 samples, in three steps.
    const struct
    {
        int count;
        qint16 (*interpolate)(qint16 previous, qint16 current);
    } segments[] = {
        {13, [](qint16 p, qint16 c) { return add(add(p >> 2, c >> 2), p >> 1); }},
        {14, [](qint16 p, qint16 c) { return add(p >> 1, c >> 1); }},
        {13, [](qint16 p, qint16 c) { return add(add(p >> 2, c >> 2), c >> 1); }},
        {kFrameSamples - kSubframeSamples, [](qint16, qint16 c) { return c; }},
    };
    for (const auto &segment : segments) {
        std::array<qint16, kCoefficients> coefficients;
        for (int i = 0; i < kCoefficients; ++i) {
            const auto at = std::size_t(i);
            coefficients[at] = reflection(segment.interpolate(previous[at], ratios[at]));
        }
        filter(coefficients, samples, segment.count);
        samples += segment.count;
    }
}

// The lattice synthesis filter, run in place over count samples.
void GsmDecoder::filter(const std::array<qint16, kCoefficients> &reflection, qint16 *samples, int count)
{
    for (int k = 0; k < count; ++k) {
        qint16 sample = samples[k];
        for (int i = kCoefficients - 1; i >= 0; --i) {
            const auto at = std::size_t(i);
            sample = sub(sample, multRound(reflection[at], m_lattice[at]));
            m_lattice[at + 1] = add(m_lattice[at], multRound(reflection[at], sample));
        }
        samples[k] = sample;
        m_lattice[0] = sample;
    }
}

// De-emphasis, then the 13-bit result scaled to 16 bits.
void GsmDecoder::postprocess(qint16 *samples)
{
    for (int k = 0; k < kFrameSamples; ++k) {
        m_deemphasis = add(samples[k], multRound(m_deemphasis, kDeemphasis));
        samples[k] = qint16(add(m_deemphasis, m_deemphasis) & kThirteenBits);
    }
}
