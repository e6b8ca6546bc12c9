// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/mediaplayer.h"

#include "card/carderror.h"
#include "journalpagetest.h"
#include "nullaudio.h"
#include "screens/common/errorreport.h"
#include "screens/player/platformdecoding.h"
#include "scripteddialogs.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// GStreamer in this test program leaves these decoders unused, so that the
// recordings needing them meet a system without them, whether their packages
// are installed or not. Read when GStreamer starts: set before main().
const bool kDecodersHidden = qputenv("GST_PLUGIN_FEATURE_RANK", "adpcmdec:NONE,gsmdec:NONE,mulawdec:NONE");

constexpr int kRecordingMs = 3000;
constexpr int kWaitMs = 8000;

class RecordingPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kDecodersHidden);
        ASSERT_EQ(ensureNullAudio(), QString()); // plays on a private null sink
        card.write(QStringLiteral("good.wav"), wav(kRecordingMs));
        player = std::make_unique<MediaPlayer>(dialogs, nullptr); // after the sink, which Qt looks for once
    }

    // What open() throws for the named recording; empty when it opens.
    QString openFailure(const QString &name)
    {
        player->setFile(card.file(name));
        try {
            player->open();
        } catch (const CardError &error) {
            return error.message();
        }
        return QString();
    }

    TempCard card;
    ScriptedDialogs dialogs;
    std::unique_ptr<MediaPlayer> player;
};

} // namespace

TEST_F(RecordingPlayer, ARecordingThatDoesNotOpenLeavesTheNextPlayable)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } broken[] = {
        {"empty.wav", QByteArray()},
        {"text.wav", QByteArray(4000, 'x')},
        {"cut.wav", wav(kRecordingMs).left(30)},
        // A decoder hidden from GStreamer, and a layout the player's own
        // decoders refuse where it decodes itself.
        {"gsm-stereo.wav",
         riffWave(riffChunk("fmt ", formatBody(0x31, 2, kRecordingRate, 3250, 65, 0, le16(2) + le16(320)))
                  + riffChunk("data", QByteArray(650, '\0')))},
    };
    for (const auto &b : broken) {
        card.write(b.name, b.bytes);
        EXPECT_TRUE(openFailure(b.name).contains(card.path(b.name))) << b.name;
        EXPECT_EQ(player->length(), 0) << b.name;

        ASSERT_EQ(openFailure(QStringLiteral("good.wav")), QString()) << "after " << b.name;
        EXPECT_NEAR(double(player->length()), kRecordingMs, 100) << b.name;
        player->play();
        EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 200; }, kWaitMs)) << b.name;
        player->close();
    }
}

TEST_F(RecordingPlayer, AFormatWithoutADecoderIsNamedWithItsPackage)
{
    if (kPlatformDecoding.playerDecodes)
        GTEST_SKIP() << "the player decodes these layouts itself here (playback_tests)";
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *format;
        const char *package;
    } cases[] = {
        {"ima.wav", silentRecording(RecordingLayout::ImaAdpcm, kRecordingRate), "IMA ADPCM", "gstreamer1.0-plugins-bad"},
        {"gsm.wav", silentRecording(RecordingLayout::Gsm610, kRecordingRate), "GSM 6.10", "gstreamer1.0-plugins-bad"},
        {"ulaw.wav", silentRecording(RecordingLayout::MuLaw, kRecordingRate), "μ-law", "gstreamer1.0-plugins-good"},
    };
    for (const auto &c : cases) {
        card.write(c.name, c.bytes);
        EXPECT_EQ(openFailure(c.name), QStringLiteral("Для записи \"%1\" нет декодера формата %2 (пакет %3)")
                                           .arg(card.path(c.name), QString::fromUtf8(c.format), c.package));
    }
    // A file the walk cannot read is told in the player's words.
    card.write(QStringLiteral("text.wav"), QByteArray(4000, 'x'));
    EXPECT_TRUE(openFailure(QStringLiteral("text.wav")).startsWith(QStringLiteral("Не удалось открыть звуковой файл")));
}

// The back end reports in English ("Stream contains no data." for an empty
// file): the message is the page's own, the back end's words at most a line
// of details under it.
TEST_F(RecordingPlayer, WhyARecordingDoesNotOpenIsSaidInRussian)
{
    const QString notWav = QStringLiteral("это не звуковой файл WAV, или его заголовок повреждён");
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"empty.wav", QByteArray(), QStringLiteral("файл пуст")},
        {"text.wav", QByteArray(4000, 'x'), notWav},
        {"cut.wav", wav(kRecordingMs).left(30), notWav},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        card.write(c.name, c.bytes);
        const QStringList lines = openFailure(c.name).split(u'\n');
        EXPECT_EQ(withFullStop(lines[0]).toStdString(),
                  QStringLiteral("Не удалось открыть звуковой файл %1: %2.").arg(card.path(c.name), c.reason).toStdString());
        ASSERT_LE(lines.size(), 2);
        EXPECT_TRUE(lines.size() == 1 || lines[1].startsWith(QStringLiteral("Подробности: "))) << lines.last().toStdString();
    }
}
