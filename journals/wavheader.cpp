// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/wavheader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kRiffHeaderSize = 12; // "RIFF", the RIFF size, "WAVE"
constexpr qint64 kChunkHeaderSize = 8; // the id, the little-endian size
constexpr qint64 kChunkSizeOffset = 4;

constexpr quint32 kPcmFormatSize = 16; // the smallest "fmt " a format can have
constexpr quint32 kExtensibleFormatSize = 40;
constexpr int kChannelsOffset = 2;
constexpr int kSampleRateOffset = 4;
constexpr int kByteRateOffset = 8;
constexpr int kBlockAlignOffset = 12;
constexpr int kBitsPerSampleOffset = 14;
constexpr quint32 kFactSize = 4;
constexpr int kSubFormatOffset = 24; // its first two bytes are the real format tag
constexpr quint16 kExtensibleTag = 0xFFFE;

// Recorders write these while they record and put the real size at the end.
constexpr quint32 kUnfinishedSizes[] = {0, 0xFFFFFFFFu};

constexpr qint64 kCanonicalHeaderSize = 44;
constexpr int kCanonicalByteRateOffset = 28;
constexpr int kCanonicalDataSizeOffset = 40;

bool hasId(const char *at, const char *id)
{
    return std::memcmp(at, id, 4) == 0;
}

bool isRiffWave(const QByteArray &head)
{
    return head.size() >= kRiffHeaderSize && hasId(head.constData(), "RIFF") && hasId(head.constData() + 8, "WAVE");
}

} // namespace

// 12 + 65536 + 8 + 40 = 65596 bytes.
const qint64 WavHeader::kLongestHead = kRiffHeaderSize + kMaxChunksBeforeData + kChunkHeaderSize + kExtensibleFormatSize;

// m_headNeeded starts as the length given, meaning enough. needHead() raises it when a step stops
// for want of bytes, and isKnown() then stays false: a longer head needs a new WavHeader.
WavHeader::WavHeader(const QByteArray &head, qint64 fileSize)
    : m_headNeeded(head.size())
{
    if (head.size() < kRiffHeaderSize)
        needHead(kRiffHeaderSize, fileSize);
    else if (isRiffWave(head))
        walkChunks(head, fileSize);
    else
        readCanonical(head, fileSize);
}

// A size past the end of the file changes nothing, since no further read could supply it. With a
// head of 4096 in a large file, a need for 5000 asks for 8192; a need beyond double the head is
// asked for as it is.
void WavHeader::needHead(qint64 size, qint64 fileSize)
{
    if (size <= fileSize)
        m_headNeeded = qMax(size, qMin(2 * m_headNeeded, qMin(fileSize, kLongestHead)));
}

// Leaves the format tag and the data offset at 0, so this reading serves to work out a length,
// while decodeRecording() refuses it.
void WavHeader::readCanonical(const QByteArray &head, qint64 fileSize)
{
    if (head.size() < kCanonicalHeaderSize) {
        needHead(kCanonicalHeaderSize, fileSize);
        return;
    }
    const quint32 claimed = qFromLittleEndian<quint32>(head.constData() + kCanonicalDataSizeOffset);
    // A 1000-byte file claiming 5000 bytes of data gets 1000 - 44 = 956; a claim of 0 stays 0
    // here, unlike in walkChunks().
    m_dataSize = qMin<quint64>(claimed, quint64(qMax<qint64>(0, fileSize - kCanonicalHeaderSize)));
    m_byteRate = qFromLittleEndian<quint32>(head.constData() + kCanonicalByteRateOffset);
}

void WavHeader::walkChunks(const QByteArray &head, qint64 fileSize)
{
    std::optional<quint32> byteRate; // from "fmt ", kept once "data" is found
    for (qint64 at = kRiffHeaderSize; at <= kRiffHeaderSize + kMaxChunksBeforeData;) {
        const qint64 body = at + kChunkHeaderSize;
        // The file's end is tested before the head's: past the first there is nothing left to
        // read, past the second a longer head can help.
        if (body > fileSize) // cut before the data
            return;
        if (body > head.size()) {
            needHead(body, fileSize);
            return;
        }
        const char *chunk = head.constData() + at;
        const quint32 size = qFromLittleEndian<quint32>(chunk + kChunkSizeOffset);
        if (hasId(chunk, "data")) {
            if (!byteRate)
                return;
            const quint64 held = quint64(qMax<qint64>(0, fileSize - body));
            const bool unfinished = std::find(std::begin(kUnfinishedSizes), std::end(kUnfinishedSizes), size)
                != std::end(kUnfinishedSizes);
            // With 500 bytes after the chunk header, sizes 0 and 0xFFFFFFFF give 500, 800 gives
            // 500 and 300 gives 300.
            m_dataSize = unfinished ? held : qMin<quint64>(size, held);
            m_dataOffset = body;
            m_byteRate = *byteRate;
            return;
        }
        if (body + size > fileSize)
            return;
        if (hasId(chunk, "fmt ")) {
            // A longer chunk is needed only up to the 40 bytes readFormat() may look at.
            const qint64 needed = body + qMin(size, kExtensibleFormatSize);
            if (needed > head.size()) {
                needHead(needed, fileSize);
                return;
            }
            byteRate = readFormat(head.constData() + body, size);
            if (!byteRate)
                return;
        }
        if (hasId(chunk, "fact") && size >= kFactSize) {
            if (body + kFactSize > head.size()) {
                needHead(body + kFactSize, fileSize);
                return;
            }
            m_factSamples = qFromLittleEndian<quint32>(head.constData() + body);
        }
        // A "fmt " of 16 bytes at 12 has its body at 20 and the next chunk at 36; one of 17 bytes
        // puts it at 38. Even an empty chunk moves on by 8, so the walk ends.
        at = body + size + (size & 1); // odd sizes are padded to a word
    }
}

// The caller must have min(size, 40) bytes at body. The fields are stored even if no "data"
// follows, so a format tag does not mean the header is known.
std::optional<quint32> WavHeader::readFormat(const char *body, quint32 size)
{
    if (size < kPcmFormatSize)
        return std::nullopt;
    quint16 tag = qFromLittleEndian<quint16>(body);
    if (tag == kExtensibleTag && size >= kExtensibleFormatSize)
        tag = qFromLittleEndian<quint16>(body + kSubFormatOffset);
    m_formatTag = tag;
    m_channels = qFromLittleEndian<quint16>(body + kChannelsOffset);
    m_sampleRate = qFromLittleEndian<quint32>(body + kSampleRateOffset);
    m_blockAlign = qFromLittleEndian<quint16>(body + kBlockAlignOffset);
    m_bitsPerSample = qFromLittleEndian<quint16>(body + kBitsPerSampleOffset);
    return qFromLittleEndian<quint32>(body + kByteRateOffset);
}
