// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/g711.h"
#include "journals/gsmdecoder.h"
#include "journals/imaadpcm.h"
#include "journals/recordingdecoder.h"
#include "journals/wavheader.h"

#include "wavfixture.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr quint16 kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11, kGsm610 = 0x31;

std::vector<qint16> imaBlock(const QByteArray &block, int channels)
{
    std::vector<qint16> samples(std::size_t(imaAdpcmSamples(block.size(), channels) * channels));
    samples.resize(std::size_t(decodeImaAdpcmBlock(block.constData(), block.size(), channels, samples.data())
                               * channels));
    return samples;
}

// The samples of a decoded PCM file, which must be 16-bit mono at 8 kHz.
std::vector<qint16> pcmSamples(const QByteArray &wav)
{
    const WavHeader header(wav, wav.size());
    EXPECT_EQ(header.formatTag(), 1);
    EXPECT_EQ(header.bitsPerSample(), 16);
    EXPECT_EQ(header.sampleRate(), kRecordingRate);
    EXPECT_EQ(header.byteRate(), 2 * header.channels() * kRecordingRate);
    std::vector<qint16> samples(header.dataSize() / 2);
    qFromLittleEndian<qint16>(wav.constData() + header.dataOffset(), qsizetype(samples.size()), samples.data());
    return samples;
}

QByteArray blockFormat(quint16 tag, quint16 channels, quint16 blockAlign, quint16 bits, quint16 samplesPerBlock)
{
    return riffChunk("fmt ", formatBody(tag, channels, kRecordingRate, kRecordingRate, blockAlign, bits,
                                        le16(2) + le16(samplesPerBlock)));
}

} // namespace

// Points of the laws' tables as G.711 gives them: the smallest steps either
// side of zero, the extremes, a mid segment.
TEST(G711, ExpandsCodesToLinearSamples)
{
    const struct
    {
        quint8 code;
        qint16 aLaw;
        qint16 muLaw;
    } points[] = {
        {0xD5, 8, 716},   {0x55, -8, -716},     {0xFF, 848, 0},      {0x7F, -848, 0},
        {0xAA, 32256, 5372}, {0x2A, -32256, -5372}, {0x80, 5504, 32124}, {0x00, -5504, -32124},
        {0x31, -10496, -3772},
    };
    for (const auto &point : points) {
        EXPECT_EQ(aLawSample(point.code), point.aLaw) << int(point.code);
        EXPECT_EQ(muLawSample(point.code), point.muLaw) << int(point.code);
    }
}

// Worked by hand from the step table: nibble 7 at step 7 adds 0 + 7 + 3 + 1
// and moves the index up 8 (step 16); F takes 2 + 16 + 8 + 4 away, up 8
// again (step 34); each 0 then adds step / 8 as the index falls by one.
TEST(ImaAdpcm, DecodesABlockNibbleByNibble)
{
    const QByteArray block("\0\0\0\0\xF7\x80\0\0", 8);
    EXPECT_EQ(imaBlock(block, 1), (std::vector<qint16>{0, 11, -19, -15, -18, -15, -12, -10, -8}));
}

TEST(ImaAdpcm, ClampsSamplesAndStepIndex)
{
    // 32767 at the largest step: +7 would overflow, the index stays at 88.
    EXPECT_EQ(imaBlock(QByteArray("\xFF\x7F\x58\0\x77\0\0\0", 8), 1)[2], 32767);
    // An index past the table is its last step: 32767 / 8 taken away by an 8.
    EXPECT_EQ(imaBlock(QByteArray("\0\0\xC8\0\x08\0\0\0", 8), 1)[1], -4095);
}

// Two channels take turns by words of 4 bytes after both headers; a word cut
// short gives nothing, a block shorter than its headers nothing at all.
TEST(ImaAdpcm, InterleavesStereoAndStopsAtWholeWords)
{
    const QByteArray stereo = QByteArray("\x64\0\0\0\x9C\xFF\0\0", 8) + QByteArray("\x77\x77\x77\x77", 4)
        + QByteArray("\0\0\0\0", 4);
    const std::vector<qint16> samples = imaBlock(stereo, 2);
    ASSERT_EQ(samples.size(), 18u);
    EXPECT_EQ(samples[0], 100);
    EXPECT_EQ(samples[1], -100);
    EXPECT_EQ(samples[2], 111); // left rises
    EXPECT_EQ(samples[3], -100); // right stays: a 0 adds step / 8, which is 0 here
    EXPECT_EQ(imaBlock(stereo.left(15), 2).size(), 2u);
    EXPECT_EQ(imaBlock(stereo.left(7), 2).size(), 0u);
    EXPECT_EQ(imaBlock(stereo, 3).size(), 0u);
}

// Two blocks of a tone coded by a reference GSM 6.10 coder, and every 16th
// sample a reference decoder gives for them: the second block depends on the
// state the first leaves.
TEST(Gsm610, DecodesBlocksAsTheReferenceDecoder)
{
    const QByteArray blocks = QByteArray::fromHex(
        "538a4ddd5d732956c17399ae932a4b5e2ee3b77daba1c591dc8e8a0d6429b1ac"
        "24a5f7d4fd4cc9727123ab8dc694ae4a3565cc69a13c62e493996b9b38865d9e"
        "1a13aa89dd7f340a24c9689f28b66ca734d2535ad34927485d599955ec19d535"
        "d538a11815fe5fd7b4eada3832c9c308d32b665535c3c6ab91d6693bd3e82934"
        "a9e9");
    const std::vector<qint16> expected = {
        0,     -1448, -2224, -3320, -3136, 1792,  552,   3872,  -1360, 856,   -7440, -4256, -2792, 1352,
        5600,  5040,  3416,  -4648, -1816, -7152, -2448, -776,  8488,  6096,  5608,  1272,  -5448, -5760,
        -7912, -112,  800,   8520,  1352,  3344,  -4848, -5056, -7736, -2936, 2592,  5872};
    ASSERT_EQ(blocks.size(), 2 * GsmDecoder::kBlockSize);
    std::vector<qint16> samples(2 * GsmDecoder::kBlockSamples);
    GsmDecoder decoder;
    decoder.decodeBlock(blocks.constData(), samples.data());
    decoder.decodeBlock(blocks.constData() + GsmDecoder::kBlockSize, samples.data() + GsmDecoder::kBlockSamples);
    std::vector<qint16> everySixteenth;
    for (std::size_t i = 0; i < samples.size(); i += 16)
        everySixteenth.push_back(samples[i]);
    EXPECT_EQ(everySixteenth, expected);
}

// Each of the telephones' layouts decodes to as many samples as its "fact"
// chunk counts, and by its own decoder: the
// first sample is the laws' silence, the IMA ADPCM header's sample, and what
// a GSM block of zero bits gives (a reference decoder's -56).
TEST(RecordingDecoder, DecodesEachLayoutToTheCountedSamples)
{
    const struct
    {
        RecordingLayout layout;
        qint16 first;
    } layouts[] = {
        {RecordingLayout::ALaw, 8},
        {RecordingLayout::MuLaw, 0},
        {RecordingLayout::ImaAdpcm, 0},
        {RecordingLayout::Gsm610, -56},
    };
    for (const auto &layout : layouts) {
        const QByteArray recording = silentRecording(layout.layout, 1000);
        const DecodedRecording decoded = decodeRecording(recording);
        ASSERT_EQ(decoded.failure, QString()) << int(layout.layout);
        const std::vector<qint16> samples = pcmSamples(decoded.wav);
        EXPECT_EQ(samples.size(), *WavHeader(recording, recording.size()).factSamples()) << int(layout.layout);
        EXPECT_EQ(samples.front(), layout.first) << int(layout.layout);
    }
}

// As recorders write them: a list before the format, an odd chunk and its pad
// byte, the count after the format and short of the data, a data size
// never filled in, a chunk after the data; and an IMA ADPCM recording cut within its last block,
// which gives the words it holds, a GSM one cut within a block, which gives
// the whole blocks only, and a count of 0 left by a recorder.
TEST(RecordingDecoder, ReadsRecordingsAsRecordersLeaveThem)
{
    const QByteArray alawData("\xD5\x55\xAA\x2A", 4);
    const QByteArray imaBlocks = QByteArray(256, '\0') + QByteArray("\0\0\0\0\x77\x77\x77\x77\x77", 9);
    const QByteArray gsmBlocks(2 * GsmDecoder::kBlockSize - 1, '\0');
    const QByteArray alawFormat = riffChunk("fmt ", formatBody(kALaw, 1, kRecordingRate, kRecordingRate, 1, 8, le16(0)));
    const struct
    {
        const char *name;
        QByteArray file;
        std::size_t samples;
    } cases[] = {
        {"chunks in odd order",
         riffWave(riffChunk("LIST", "INFOISFT\5\0\0\0odd\0\0") + alawFormat + riffChunk("JUNK", "abc")
                  + riffChunk("fact", le32(3)) + riffChunk("data", alawData) + riffChunk("cue ", le32(0))),
         3},
        {"data size never filled in", riffWave(alawFormat + riffChunk("data", alawData, 0)), 4},
        {"IMA ADPCM cut in a block",
         riffWave(blockFormat(kImaAdpcm, 1, 256, 4, 505) + riffChunk("data", imaBlocks)), 505 + 1 + 8},
        {"GSM cut in a block",
         riffWave(blockFormat(kGsm610, 1, GsmDecoder::kBlockSize, 0, 320) + riffChunk("data", gsmBlocks)), 320},
        {"count left 0",
         riffWave(blockFormat(kGsm610, 1, GsmDecoder::kBlockSize, 0, 320) + riffChunk("fact", le32(0))
                  + riffChunk("data", gsmBlocks + '\0')),
         640},
    };
    for (const auto &c : cases) {
        const DecodedRecording decoded = decodeRecording(c.file);
        ASSERT_EQ(decoded.failure, QString()) << c.name;
        EXPECT_EQ(pcmSamples(decoded.wav).size(), c.samples) << c.name;
    }
    const DecodedRecording odd = decodeRecording(cases[0].file);
    EXPECT_EQ(pcmSamples(odd.wav), (std::vector<qint16>{8, -8, 32256}));
}

TEST(RecordingDecoder, PassesPcmThrough)
{
    const QByteArray unsigned8 = riffWave(riffChunk("fmt ", formatBody(1, 1, kRecordingRate, kRecordingRate, 1, 8))
                                          + riffChunk("data", QByteArray("\x80\xFF\0", 3)));
    EXPECT_EQ(pcmSamples(decodeRecording(unsigned8).wav), (std::vector<qint16>{0, 32512, -32768}));
    const QByteArray signed16 =
        riffWave(riffChunk("fmt ", formatBody(1, 1, kRecordingRate, 2 * kRecordingRate, 2, 16))
                 + riffChunk("data", le16(1234) + le16(quint16(-5))));
    EXPECT_EQ(pcmSamples(decodeRecording(signed16).wav), (std::vector<qint16>{1234, -5}));
}

TEST(RecordingDecoder, NamesWhatItCannotDecode)
{
    const QString badHeader = QStringLiteral("это не звуковой файл WAV, или его заголовок повреждён");
    const QString unsupported = QStringLiteral("формат записи не поддерживается");
    const QByteArray data = riffChunk("data", QByteArray(130, '\0'));
    const struct
    {
        const char *name;
        QByteArray file;
        QString failure;
    } cases[] = {
        {"no WAV", QByteArray(100, 'x'), badHeader},
        {"data before the format", riffWave(data + blockFormat(kGsm610, 1, 65, 0, 320)), badHeader},
        {"GSM in stereo", riffWave(blockFormat(kGsm610, 2, 65, 0, 320) + data), unsupported},
        {"GSM in other blocks", riffWave(blockFormat(kGsm610, 1, 33, 0, 160) + data), unsupported},
        {"IMA ADPCM of 3 bits", riffWave(blockFormat(kImaAdpcm, 1, 256, 3, 505) + data), unsupported},
        {"IMA ADPCM in 3 channels", riffWave(blockFormat(kImaAdpcm, 3, 256, 4, 505) + data), unsupported},
        {"μ-law of two bytes a sample", riffWave(blockFormat(kMuLaw, 1, 2, 16, 0) + data), unsupported},
        {"MS ADPCM", riffWave(blockFormat(2, 1, 256, 4, 500) + data), unsupported},
        {"PCM of 24 bits", riffWave(blockFormat(1, 1, 3, 24, 0) + data), unsupported},
    };
    for (const auto &c : cases) {
        const DecodedRecording decoded = decodeRecording(c.file);
        EXPECT_EQ(decoded.failure, c.failure) << c.name;
        EXPECT_TRUE(decoded.wav.isEmpty()) << c.name;
    }
}
