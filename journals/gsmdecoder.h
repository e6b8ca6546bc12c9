// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>

// A decoder of GSM 6.10 full-rate speech (ETSI GSM 06.10) as WAV files hold
// it: Microsoft's layout, format tag 0x31, in which a block of 65 bytes packs
// two 260-bit frames, each parameter least significant bit first, and gives
// 320 samples of 13 bits, scaled to 16-bit PCM. The decoder keeps the
// filters' state from one frame to the next, so a recording's blocks go
// through one decoder in order. The arithmetic is the standard's 16-bit fixed
// point, saturating, so that the samples are those of any conforming
// decoder. Every bit pattern is a valid frame: nothing fails. The caller owns
// the buffers.
class GsmDecoder
{
public:
    static constexpr int kBlockSize = 65;
    static constexpr int kBlockSamples = 320;

    void decodeBlock(const char *block, qint16 *out);

private:
    static constexpr int kFrameSamples = 160;
    static constexpr int kSubframes = 4;
    static constexpr int kSubframeSamples = 40;
    static constexpr int kPulses = 13;
    static constexpr int kCoefficients = 8;
    static constexpr int kMaxLag = 120;

    struct Frame
    {
        std::array<int, kCoefficients> logAreaRatios; // LARc
        struct Subframe
        {
            int lag;        // Nc
            int gain;       // bc
            int grid;       // Mc
            int blockMax;   // xmaxc
            std::array<int, kPulses> pulses; // xMc
        };
        std::array<Subframe, kSubframes> subframes;
    };

    class BitReader;
    static Frame readFrame(BitReader &bits);
    void decodeFrame(const Frame &frame, qint16 *out);
    // One subframe's residual rebuilt (RPE decoding) and the pitch added back
    // (long-term synthesis); its 40 samples land in m_history's last 40.
    void synthesizeSubframe(const Frame::Subframe &subframe);
    void synthesizeShortTerm(const std::array<int, kCoefficients> &logAreaRatios, qint16 *samples);
    void filter(const std::array<qint16, kCoefficients> &reflection, qint16 *samples, int count);
    void postprocess(qint16 *samples);

    // The reconstructed residual: the 120 samples before the subframe, then its own 40.
    std::array<qint16, kMaxLag + kSubframeSamples> m_history{};
    int m_lastLag = kSubframeSamples; // nrp: the lag kept when a frame's is out of range
    std::array<std::array<qint16, kCoefficients>, 2> m_decodedRatios{}; // LARpp of this frame and the last
    int m_current = 0;                                                  // which of them is this frame's
    std::array<qint16, kCoefficients + 1> m_lattice{};                  // v: the synthesis filter's state
    qint16 m_deemphasis = 0;                                            // msr
};
