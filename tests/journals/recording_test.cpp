// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/recording.h"

#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

TEST(WavDuration, FromByteRateAndDataSize)
{
    TempCard card;
    const struct
    {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {wavFile(16000, 160000), "0:10"},
        {wavFile(16000, 8000), "0:00"},
        {wavFile(8000, 1000000), "2:05"},
        {wavFile(1, 3725), "62:05"},
        {wavFile(16000, 0), "0:00"},
        {wavFile(0, 1000), "??:??"},
        {wavHeader(16000, 160000).left(43), "??:??"},
        {QByteArray(), "??:??"},
        {"R", "??:??"},
        // A header claims no more audio than the file holds after it.
        {wavHeader(1, 0xFFFFFFFFu), "0:00"},
        {wavFile(8000, 0xFFFFFFFFu, 16000), "0:02"},
        {wavFile(16000, 160000, 16000), "0:01"},
        {wavFile(8000, 16000, 80000), "0:02"}, // data beyond the claim is not counted
    };
    for (const auto &c : cases) {
        card.write("a.wav", c.bytes);
        EXPECT_EQ(recordingLengthText(recordingLength(card.file("a.wav"))), c.text);
    }
    EXPECT_EQ(recordingLengthText(recordingLength(card.file("missing.wav"))), "??:??");
    EXPECT_EQ(recordingLengthText(recordingLength(CardPath(card.dir()))), "??:??");
    EXPECT_EQ(recordingLengthText(recordingLength(CardPath(QString()))), "??:??");
}

namespace {

constexpr quint16 kPcm = 1, kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11, kGsm610 = 0x31;

QByteArray pcmFormat(quint16 channels, quint16 bits)
{
    const quint16 block = quint16(channels * bits / 8);
    return riffChunk("fmt ", formatBody(kPcm, channels, 8000, 8000u * block, block, bits));
}

// 8 kHz mono, one byte a sample, as telephones record A-law and μ-law.
QByteArray logFormat(quint16 tag)
{
    return riffChunk("fmt ", formatBody(tag, 1, 8000, 8000, 1, 8, le16(0)));
}

// 24-bit PCM in the header WAVE_FORMAT_EXTENSIBLE, the real tag in the sub-format.
QByteArray extensibleFormat()
{
    const QByteArray pcmGuid("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    return riffChunk("fmt ", formatBody(0xFFFE, 1, 8000, 24000, 3, 24, le16(22) + le16(24) + le32(4) + pcmGuid));
}

// Compressed formats: the byte rate is the average one, blocks of samples.
QByteArray blockFormat(quint16 tag, quint32 byteRate, quint16 blockAlign, quint16 bits, quint16 samplesPerBlock)
{
    return riffChunk("fmt ", formatBody(tag, 1, 8000, byteRate, blockAlign, bits, le16(2) + le16(samplesPerBlock)));
}

QByteArray fact(quint32 samples)
{
    return riffChunk("fact", le32(samples));
}

QByteArray data(qsizetype size)
{
    return riffChunk("data", QByteArray(size, '\x55'));
}

// A data chunk whose size field says claimed, followed by held bytes.
QByteArray data(quint32 claimed, qsizetype held)
{
    return riffChunk("data", QByteArray(), claimed) + QByteArray(held, '\x55');
}

QByteArray listInfo(const QByteArray &name)
{
    return riffChunk("LIST", "INFO" + riffChunk("INAM", name));
}

// Broadcast WAV's description chunk: 602 bytes and its coding history.
QByteArray bext()
{
    return riffChunk("bext", QByteArray(602, '\0') + "A=PCM,F=8000,W=16,M=mono,T=recorder\r\n");
}

QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator random(20150118);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

TEST(WavDuration, FromTheChunksAsRecordersWriteThem)
{
    TempCard card;
    const QByteArray pcm16 = pcmFormat(1, 16);
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *text;
        quint16 tag;
        bool readsOn; // the chunks before the data reach past the first read
    } cases[] = {
        {"8-bit PCM", riffWave(pcmFormat(1, 8) + data(8000 * 7)), "0:07", kPcm, false},
        {"16-bit stereo PCM", riffWave(pcmFormat(2, 16) + data(32000 * 3)), "0:03", kPcm, false},
        {"A-law and fact", riffWave(logFormat(kALaw) + fact(8000 * 61) + data(8000 * 61)), "1:01", kALaw, false},
        {"mu-law and fact", riffWave(logFormat(kMuLaw) + fact(8000 * 5) + data(8000 * 5)), "0:05", kMuLaw, false},
        {"LIST before data", riffWave(pcm16 + listInfo("call 12") + data(16000 * 9)), "0:09", kPcm, false},
        {"bext before fmt", riffWave(bext() + pcm16 + data(16000 * 4)), "0:04", kPcm, false},
        {"EXTENSIBLE", riffWave(extensibleFormat() + data(24000 * 4)), "0:04", kPcm, false},
        {"IMA ADPCM", riffWave(blockFormat(kImaAdpcm, 4055, 256, 4, 505) + fact(505 * 160) + data(256 * 160)), "0:10",
         kImaAdpcm, false},
        {"GSM 6.10", riffWave(blockFormat(kGsm610, 1625, 65, 0, 320) + fact(320 * 250) + data(65 * 250)), "0:10",
         kGsm610, false},
        {"data size 0, unfinished", riffWave(pcm16 + data(0, 16000 * 61)), "1:01", kPcm, false},
        {"data size 0xFFFFFFFF", riffWave(logFormat(kALaw) + fact(0) + data(0xFFFFFFFFu, 8000 * 3)), "0:03", kALaw, false},
        {"cut in the data", riffWave(pcm16 + data(16000 * 60, 16000 * 2)), "0:02", kPcm, false},
        {"data beyond its size", riffWave(pcm16 + data(16000, 16000 * 3)), "0:01", kPcm, false},
        {"cut before the data", riffWave(pcm16 + listInfo("call 12")).chopped(3), "??:??", kPcm, false},
        {"odd-sized chunk, padded", riffWave(pcm16 + listInfo("odd") + data(16000 * 2)), "0:02", kPcm, false},
        {"odd-sized data", riffWave(pcmFormat(1, 8) + data(8001)), "0:01", kPcm, false},
        {"a chunk past the end", riffWave(pcm16 + riffChunk("LIST", "INFO", 1 << 20) + data(16000)), "??:??", kPcm, false},
        {"large chunk before data", riffWave(pcm16 + riffChunk("JUNK", QByteArray(10000, ' ')) + data(16000 * 2)), "0:02",
         kPcm, true},
        {"chunks before data past the bound",
         riffWave(pcm16 + riffChunk("JUNK", QByteArray(WavHeader::kMaxChunksBeforeData, ' ')) + data(16000)), "??:??",
         kPcm, false},
        // The data's header a word before the first read's end, at it, and
        // across it: the RIFF header, "fmt ", the JUNK chunk's header come first.
        {"data header ending before the first read",
         riffWave(pcm16 + riffChunk("JUNK", QByteArray(WavHeader::kUsualHeadSize - 54, ' ')) + data(16000)), "0:01",
         kPcm, false},
        {"data header ending with the first read",
         riffWave(pcm16 + riffChunk("JUNK", QByteArray(WavHeader::kUsualHeadSize - 52, ' ')) + data(16000)), "0:01",
         kPcm, false},
        {"data header across the first read's end",
         riffWave(pcm16 + riffChunk("JUNK", QByteArray(WavHeader::kUsualHeadSize - 50, ' ')) + data(16000)), "0:01",
         kPcm, true},
        // The data's header at the walk's last read (12 + kMaxChunksBeforeData)
        // and a word past it.
        {"data header at the bound",
         riffWave(pcm16 + riffChunk("JUNK", QByteArray(WavHeader::kMaxChunksBeforeData - 32, ' ')) + data(16000)),
         "0:01", kPcm, true},
        {"data header a word past the bound",
         riffWave(pcm16 + riffChunk("JUNK", QByteArray(WavHeader::kMaxChunksBeforeData - 30, ' ')) + data(16000)),
         "??:??", kPcm, false},
        {"data before fmt", riffWave(data(16000) + pcm16), "??:??", 0, false},
        {"fmt too short", riffWave(riffChunk("fmt ", QByteArray(14, '\1')) + data(16000)), "??:??", 0, false},
        {"byte rate 0", riffWave(riffChunk("fmt ", formatBody(kPcm, 1, 0, 0, 2, 16)) + data(16000)), "??:??", kPcm, false},
        {"RIFF of random bytes", riffWave(randomBytes(20000)), "??:??", 0, false},
        {"canonical header", wavFile(16000, 160000), "0:10", kPcm, false},
        {"headerless: offsets 28 and 40", randomBytes(28) + le32(1000) + randomBytes(8) + le32(5000) + randomBytes(6000),
         "0:05", 0, false},
    };
    for (const auto &c : cases) {
        card.write("a.wav", c.bytes);
        EXPECT_EQ(recordingLengthText(recordingLength(card.file("a.wav"))), c.text) << c.name;
        EXPECT_EQ(readRecordingHeader(card.file("a.wav"))->formatTag(), c.tag) << c.name;
        const WavHeader firstRead(c.bytes.left(WavHeader::kUsualHeadSize), c.bytes.size());
        EXPECT_EQ(firstRead.headNeeded() > WavHeader::kUsualHeadSize, c.readsOn) << c.name;
    }
}

// Thousands of empty chunks up to the walk's bound: each further read asks for
// at least twice the head it had (within the longest head), so that the
// reader does not walk the head again for every chunk.
TEST(WavDuration, ManyChunksBeforeTheDataAreReadInDoublingHeads)
{
    const QByteArray pcm16 = pcmFormat(1, 16);
    QByteArray chunks;
    while (pcm16.size() + chunks.size() + 8 <= WavHeader::kMaxChunksBeforeData)
        chunks += riffChunk("JUNK", QByteArray());
    const QByteArray file = riffWave(pcm16 + chunks + data(16000));
    qint64 read = WavHeader::kUsualHeadSize;
    for (WavHeader header(file.left(read), file.size()); header.headNeeded() > read;
         header = WavHeader(file.left(read), file.size())) {
        EXPECT_GE(header.headNeeded(), qMin(2 * read, WavHeader::kLongestHead)) << read;
        read = header.headNeeded();
    }
    EXPECT_EQ(WavHeader(file.left(read), file.size()).dataSize(), 16000u);
    TempCard card;
    card.write("a.wav", file);
    EXPECT_EQ(recordingLengthText(recordingLength(card.file("a.wav"))), "0:01");
}

TEST(recordingPath, WindowsNamesResolveWithoutCaseInsideTheCard)
{
    TempCard card;
    QDir(card.dir()).mkpath("Rec/Day1");
    card.write("Rec/Day1/Call.WAV", wavHeader(8000, 8000));
    EXPECT_EQ(recordingPath(card.card(), "rec\\day1\\call.wav").path(), card.path("Rec/Day1/Call.WAV"));
    EXPECT_EQ(recordingPath(card.card(), "REC/DAY1/CALL.WAV").path(), card.path("Rec/Day1/Call.WAV"));
    EXPECT_EQ(recordingPath(card.card(), "rec\\none.wav").path(), card.path("Rec/none.wav"));
    for (const char *outside : {"", "/etc/passwd", "\\\\server\\share\\a.wav", "C:\\a.wav", "c:a.wav",
                                "..\\a.wav", "rec\\..\\..\\a.wav", "rec/.."})
        EXPECT_EQ(recordingPath(card.card(), outside).path(), QString()) << outside;
}

// Names Windows takes for something other than the card's file they spell:
// devices, stripped trailing dots and spaces, streams, short names. On
// Windows each is refused like a name leaving the card; elsewhere the card
// may hold a file of that very name.
TEST(recordingPath, NamesWindowsTakesForOthersAreRefusedThere)
{
    TempCard card;
    QDir(card.dir()).mkpath("rec");
    card.write("rec/call.wav", wavHeader(8000, 8000));
    for (const char *hostile : {"CON.wav", "rec\\nul", "COM1", "rec\\Lpt9.wav", "aux .wav", "rec\\call.wav.",
                                "rec\\call.wav ", "rec\\CALL~1.WAV", "REC~1\\call.wav"}) {
        SCOPED_TRACE(hostile);
        const QString path = recordingPath(card.card(), QString::fromLatin1(hostile)).path();
#ifdef Q_OS_WIN
        EXPECT_EQ(path, QString());
#else
        EXPECT_EQ(path, card.dir() + QString::fromLatin1(hostile).replace(u'\\', u'/'));
#endif
    }
    for (const char *outside : {"x.wav:s", "rec\\call.wav:$DATA", "\\\\?\\UNC\\server\\share\\a.wav",
                                "\\\\.\\COM1", "\\rec\\call.wav"})
        EXPECT_EQ(recordingPath(card.card(), QString::fromLatin1(outside)).path(), QString()) << outside;
}

// A card in a folder past the old 260-character limit: its recordings are
// found and read.
TEST(recordingPath, RecordingsOfACardInALongPathAreRead)
{
    QTemporaryDir parent;
    QString deep = parent.path();
    while (deep.size() < 300)
        deep += QStringLiteral("/папка карты с длинным именем");
    ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("/Rec")));
    TempCard card(deep);
    QDir(card.dir()).mkpath("Rec");
    card.write("Rec/Call.wav", wavHeader(8000, 16000) + QByteArray(16000, '\0'));
    const QString path = recordingPath(card.card(), QStringLiteral("rec\\call.wav")).path();
    EXPECT_EQ(path, card.path("Rec/Call.wav"));
    EXPECT_EQ(recordingLengthText(recordingLength(card.card().place(path))), "0:02");
}
