// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// WAV files made byte by byte: the canonical header, RIFF files of any
// chunks, and the telephones' compressed layouts, as recorders write them.

#include <QByteArray>
#include <QtEndian>

// A canonical 44-byte WAV header with the two fields the journal reads.
inline QByteArray wavHeader(quint32 byteRate, quint32 dataSize)
{
    QByteArray bytes("RIFF\0\0\0\0WAVEfmt ", 16);
    bytes.resize(44);
    qToLittleEndian<quint32>(16, bytes.data() + 16);
    qToLittleEndian<quint16>(1, bytes.data() + 20);
    qToLittleEndian<quint16>(1, bytes.data() + 22);
    qToLittleEndian<quint32>(byteRate, bytes.data() + 24);
    qToLittleEndian<quint32>(byteRate, bytes.data() + 28);
    qToLittleEndian<quint16>(1, bytes.data() + 32);
    qToLittleEndian<quint16>(8, bytes.data() + 34);
    bytes.replace(36, 4, "data");
    qToLittleEndian<quint32>(dataSize, bytes.data() + 40);
    return bytes;
}

// A WAV file: the header claiming dataSize, followed by held bytes of silence.
inline QByteArray wavFile(quint32 byteRate, quint32 dataSize, quint32 held)
{
    return wavHeader(byteRate, dataSize) + QByteArray(qsizetype(held), '\0');
}

// A WAV file holding the data its header claims.
inline QByteArray wavFile(quint32 byteRate, quint32 dataSize)
{
    return wavFile(byteRate, dataSize, dataSize);
}

// A RIFF chunk: its id, the size it claims, its body and the pad byte that
// follows an odd size.
inline QByteArray riffChunk(const char *id, const QByteArray &body, quint32 claimed)
{
    QByteArray chunk(id, 4);
    chunk.resize(8);
    qToLittleEndian<quint32>(claimed, chunk.data() + 4);
    chunk += body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

inline QByteArray riffChunk(const char *id, const QByteArray &body)
{
    return riffChunk(id, body, quint32(body.size()));
}

// A RIFF/WAVE file of the given chunks.
inline QByteArray riffWave(const QByteArray &chunks)
{
    QByteArray file("RIFF\0\0\0\0WAVE", 12);
    qToLittleEndian<quint32>(quint32(4 + chunks.size()), file.data() + 4);
    return file + chunks;
}

// A "fmt " chunk's body; extra follows the 16 bytes every format has.
inline QByteArray formatBody(quint16 tag, quint16 channels, quint32 sampleRate, quint32 byteRate, quint16 blockAlign,
                             quint16 bits, const QByteArray &extra = {})
{
    QByteArray body(16, '\0');
    qToLittleEndian<quint16>(tag, body.data());
    qToLittleEndian<quint16>(channels, body.data() + 2);
    qToLittleEndian<quint32>(sampleRate, body.data() + 4);
    qToLittleEndian<quint32>(byteRate, body.data() + 8);
    qToLittleEndian<quint16>(blockAlign, body.data() + 12);
    qToLittleEndian<quint16>(bits, body.data() + 14);
    return body + extra;
}

// 32 little-endian bits: a "fact" chunk's sample count, a field of "fmt ".
inline QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

inline QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(value, bytes.data());
    return bytes;
}

// The telephones' compressed layouts, mono at their one sample rate.
enum class RecordingLayout { ALaw, MuLaw, ImaAdpcm, Gsm610 };
constexpr quint32 kRecordingRate = 8000; // samples a second

// A recording of silence in the layout as the telephones write it: at least
// the given samples, in whole blocks, which its "fact" chunk counts.
inline QByteArray silentRecording(RecordingLayout layout, quint32 samples)
{
    const struct
    {
        quint16 tag;
        quint32 byteRate; // the average one for the block-coded layouts
        quint16 blockAlign;
        quint16 bits;
        quint16 samplesPerBlock;
        char silence;
    } codings[] = {
        {0x0006, 8000, 1, 8, 1, '\xd5'},
        {0x0007, 8000, 1, 8, 1, '\xff'},
        {0x0011, 4055, 256, 4, 505, '\0'},
        {0x0031, 1625, 65, 0, 320, '\0'},
    };
    const auto &coding = codings[int(layout)];
    const quint32 blocks = (samples + coding.samplesPerBlock - 1) / coding.samplesPerBlock;
    // The block-coded layouts' extra format bytes say how many samples a block holds.
    const QByteArray extra = coding.samplesPerBlock > 1 ? le16(2) + le16(coding.samplesPerBlock) : le16(0);
    const QByteArray format = formatBody(coding.tag, 1, kRecordingRate, coding.byteRate, coding.blockAlign, coding.bits, extra);
    return riffWave(riffChunk("fmt ", format) + riffChunk("fact", le32(blocks * coding.samplesPerBlock))
                    + riffChunk("data", QByteArray(qsizetype(blocks) * coding.blockAlign, coding.silence)));
}
