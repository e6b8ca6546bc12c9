// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/recordingdecoder.h"

#include "journals/g711.h"
#include "journals/gsmdecoder.h"
#include "journals/imaadpcm.h"
#include "journals/wavheader.h"
#include "journaltext.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

constexpr quint16 kALawTag = 0x0006;
constexpr quint16 kMuLawTag = 0x0007;
constexpr quint16 kImaAdpcmTag = 0x0011;
constexpr quint16 kGsmTag = 0x0031;

constexpr quint16 kPcmTag = 0x0001;
constexpr quint16 kPcmBits = 16;
constexpr int kSampleSize = 2;
constexpr int kPcmHeaderSize = 44;
constexpr quint32 kPcmFormatSize = 16;
constexpr int kImaAdpcmBits = 4;
constexpr int kMaxChannels = 8; // a sanity bound: the telephones record one


// Each decoder fills interleaved samples and says how many frames (a sample
// of every channel) it gave.
using Samples = std::vector<qint16>;

// 8-bit PCM is unsigned, its silence at 128.
qint16 unsignedByteSample(quint8 byte)
{
    // Moves the range down by 128 and scales it to 16 bits: 0 becomes -32768, 128 becomes 0 and
    // 255 becomes 32512.
    return qint16((byte - 128) * 256);
}

// One byte is one sample, so the count returned covers all channels together; decodeRecording()
// divides it by the channel count to get frames.
qsizetype decodeByteSamples(const char *data, qsizetype size, qint16 (*expand)(quint8), Samples &out)
{
    out.resize(std::size_t(size));
    for (qsizetype i = 0; i < size; ++i)
        out[std::size_t(i)] = expand(quint8(data[i]));
    return size;
}

qsizetype decodeImaAdpcm(const char *data, qsizetype size, int blockAlign, int channels, Samples &out)
{
    const int blockSamples = imaAdpcmSamples(blockAlign, channels);
    // The extra block makes room for one cut short at the end: 600 bytes in blocks of 256 start
    // blocks at 0, 256 and 512, while 600 / 256 gives 2.
    out.resize(std::size_t((size / blockAlign + 1) * blockSamples * channels));
    qsizetype frames = 0;
    // The last block may get fewer bytes than blockAlign. The output moves on by the frames each
    // block really gave, so the samples stay contiguous.
    for (qsizetype at = 0; at < size; at += blockAlign)
        frames += decodeImaAdpcmBlock(data + at, qMin<qsizetype>(blockAlign, size - at), channels,
                                      out.data() + frames * channels);
    return frames;
}

qsizetype decodeGsm(const char *data, qsizetype size, Samples &out)
{
    // Whole blocks only: 200 bytes hold three blocks of 65, and the 5 left over are dropped.
    const qsizetype blocks = size / GsmDecoder::kBlockSize;
    out.resize(std::size_t(blocks * GsmDecoder::kBlockSamples));
    // GSM 6.10 predicts from what came before, so one decoder goes through the blocks in file
    // order; a new one per block would lose that state.
    GsmDecoder decoder;
    for (qsizetype block = 0; block < blocks; ++block)
        decoder.decodeBlock(data + block * GsmDecoder::kBlockSize, out.data() + block * GsmDecoder::kBlockSamples);
    return blocks * GsmDecoder::kBlockSamples;
}

// decodeRecording() divides by the channel count, so 0 channels must be refused here, before a
// decoder runs. The block size is checked per format because the decoders take the sample layout
// for granted.
bool decodable(const WavHeader &header)
{
    const int channels = header.channels();
    if (channels < 1 || channels > kMaxChannels || header.sampleRate() == 0)
        return false;
    switch (header.formatTag()) {
    case kPcmTag:
        return (header.bitsPerSample() == 8 || header.bitsPerSample() == kPcmBits)
            && header.blockAlign() == channels * header.bitsPerSample() / 8;
    case kALawTag:
    case kMuLawTag:
        return header.blockAlign() == channels;
    case kImaAdpcmTag:
        return header.bitsPerSample() == kImaAdpcmBits && imaAdpcmSamples(header.blockAlign(), channels) > 1;
    case kGsmTag:
        return channels == 1 && header.blockAlign() == GsmDecoder::kBlockSize;
    default:
        return false;
    }
}

QByteArray pcmWav(const WavHeader &header, const Samples &samples, qsizetype frames)
{
    const quint16 channels = header.channels();
    const quint32 dataSize = quint32(frames * channels * kSampleSize);
    QByteArray wav(kPcmHeaderSize + qsizetype(dataSize), Qt::Uninitialized);
    char *at = wav.data();
    // The three writers share one cursor by reference, so the order of the calls below is the
    // layout of the file.
    const auto put = [&at](const char *id) {
        std::memcpy(at, id, 4);
        at += 4;
    };
    const auto put32 = [&at](quint32 value) {
        qToLittleEndian(value, at);
        at += 4;
    };
    const auto put16 = [&at](quint16 value) {
        qToLittleEndian(value, at);
        at += 2;
    };
    put("RIFF");
    put32(quint32(kPcmHeaderSize - 8) + dataSize);
    put("WAVE");
    put("fmt ");
    put32(kPcmFormatSize);
    put16(kPcmTag);
    put16(channels);
    put32(header.sampleRate());
    put32(header.sampleRate() * channels * kSampleSize);
    put16(quint16(channels * kSampleSize));
    put16(kPcmBits);
    put("data");
    put32(dataSize);
    // The cursor now stands just past the 44 header bytes. Samples beyond frames * channels, such
    // as those cut by the "fact" count, are left out.
    qToLittleEndian<qint16>(samples.data(), frames * channels, at);
    return wav;
}

} // namespace

QString notWavOrDamaged()
{
    return JournalText::tr("это не звуковой файл WAV, или его заголовок повреждён");
}

QString unsupportedRecordingFormat()
{
    return JournalText::tr("формат записи не поддерживается");
}

// Looks at the tag alone; decodeRecording() may still refuse such a file for its channels, block
// size or sample width.
bool decodesRecordingFormat(quint16 formatTag)
{
    return formatTag == kPcmTag || formatTag == kALawTag || formatTag == kMuLawTag || formatTag == kImaAdpcmTag
        || formatTag == kGsmTag;
}

DecodedRecording decodeRecording(const QByteArray &file)
{
    const WavHeader header(file, file.size());
    // A file that is not RIFF/WAVE can still be known, read as a canonical header, but its format
    // tag stays 0; the second test turns it away.
    if (!header.isKnown() || header.formatTag() == 0)
        return {{}, notWavOrDamaged()};
    if (!decodable(header))
        return {{}, unsupportedRecordingFormat()};
    // WavHeader has cut the data size to what the file holds after this offset, so reading size
    // bytes from here stays within the array.
    const char *data = file.constData() + header.dataOffset();
    const auto size = qsizetype(header.dataSize());
    Samples samples;
    qsizetype frames = 0;
    switch (header.formatTag()) {
    case kPcmTag:
        if (header.bitsPerSample() == kPcmBits) {
            // An odd last byte is dropped here, and samples short of a whole frame by the division
            // below.
            samples.resize(std::size_t(size / kSampleSize));
            qFromLittleEndian<qint16>(data, qsizetype(samples.size()), samples.data());
            frames = qsizetype(samples.size()) / header.channels();
        } else {
            frames = decodeByteSamples(data, size, unsignedByteSample, samples) / header.channels();
        }
        break;
    case kALawTag:
        frames = decodeByteSamples(data, size, aLawSample, samples) / header.channels();
        break;
    case kMuLawTag:
        frames = decodeByteSamples(data, size, muLawSample, samples) / header.channels();
        break;
    case kImaAdpcmTag:
        frames = decodeImaAdpcm(data, size, header.blockAlign(), header.channels(), samples);
        break;
    // decodable() has refused every other tag, so this is GSM.
    default:
        frames = decodeGsm(data, size, samples);
        break;
    }
    // A recorder that writes as it records may leave the count 0.
    if (header.factSamples().value_or(0) > 0)
        frames = qMin<qsizetype>(frames, *header.factSamples());
    return {pcmWav(header, samples, frames), {}};
}
