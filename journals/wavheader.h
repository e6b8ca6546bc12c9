// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// What a WAV file's header says about its audio, worked out from the file's
// first bytes (the head) and its length. A RIFF/WAVE file's chunks are walked
// up to "data": the format tag and the average byte rate come from "fmt "
// (WAVE_FORMAT_EXTENSIBLE's tag from its sub-format), the data size from
// "data", never more than the file holds after that chunk's start, and all of
// it when a recorder that never finished left the size 0 or 0xFFFFFFFF. Any
// other file is read as a canonical 44-byte header (byte rate at 28, data
// size at 40). For a decoder the walk keeps the rest of "fmt " (channels,
// sample rate, block size, bits a sample) and the sample count of a
// "fact" chunk standing before the data. Nothing fails: a header that cannot
// be worked out (cut short, a chunk past the end of the file, chunks before
// the data longer than kMaxChunksBeforeData, no "fmt ", a byte rate of 0) is
// not isKnown().
// The walk reads the head only; it owns no file.
class WavHeader
{
public:
    // The first read of a file: one page, which the system reads from the card
    // however few bytes are asked for; it holds the chunks recorders put
    // before the data.
    static constexpr qint64 kUsualHeadSize = 4096;
    // A bound on the walk, so that a damaged file costs no more than this read.
    static constexpr qint64 kMaxChunksBeforeData = 64 * 1024;
    // The most the walk reads: the RIFF header, the chunks before the data,
    // the last chunk's header and the longest "fmt " read.
    static const qint64 kLongestHead;

    WavHeader(const QByteArray &head, qint64 fileSize);

    // How many first bytes of the file the walk needs: more than the head
    // holds when the chunks before the data reach beyond it, and then at
    // least twice the head (within kLongestHead and the file), so that
    // thousands of tiny chunks take a few reads rather than one each.
    qint64 headNeeded() const { return m_headNeeded; }

    bool isKnown() const { return m_byteRate != 0; } // byte rate and data size worked out
    quint16 formatTag() const { return m_formatTag; } // 0 when no "fmt " was read
    quint32 byteRate() const { return m_byteRate; }   // bytes per second, on average
    quint64 dataSize() const { return m_dataSize; }   // bytes of audio the file holds
    qint64 dataOffset() const { return m_dataOffset; } // where the audio starts in the file

    quint16 channels() const { return m_channels; }
    quint32 sampleRate() const { return m_sampleRate; }
    quint16 blockAlign() const { return m_blockAlign; } // bytes of a block of all channels
    quint16 bitsPerSample() const { return m_bitsPerSample; }
    // The samples a channel has in all, from a "fact" chunk before the data;
    // nothing without one.
    std::optional<quint32> factSamples() const { return m_factSamples; }

private:
    void readCanonical(const QByteArray &head, qint64 fileSize);
    void walkChunks(const QByteArray &head, qint64 fileSize);
    // The byte rate of a "fmt " chunk of size bytes; nothing when it is too short.
    std::optional<quint32> readFormat(const char *body, quint32 size);
    void needHead(qint64 size, qint64 fileSize);

    qint64 m_headNeeded;
    quint16 m_formatTag = 0;
    quint32 m_byteRate = 0;
    quint64 m_dataSize = 0;
    qint64 m_dataOffset = 0;
    quint16 m_channels = 0;
    quint32 m_sampleRate = 0;
    quint16 m_blockAlign = 0;
    quint16 m_bitsPerSample = 0;
    std::optional<quint32> m_factSamples;
};
