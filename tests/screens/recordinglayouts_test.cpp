// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/mediaplayer.h"

#include "card/carderror.h"
#include "journals/wavheader.h"
#include "nullaudio.h"
#include "scripteddialogs.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// The telephones' compressed layouts played with the decoders the system has,
// and with the player's own.
// A program of its own: screens_tests hides some decoders from GStreamer for
// its whole process.
namespace {

// Whole GSM blocks of an even size: GStreamer's wavparse (1.22) gives nothing
// of a data chunk that ends in a pad byte.
constexpr int kRecordingSeconds = 4;
constexpr int kWaitMs = 8000;

struct Layout
{
    RecordingLayout layout;
    const char *name;
};

const Layout kLayouts[] = {
    {RecordingLayout::ALaw, "ALaw"},
    {RecordingLayout::MuLaw, "MuLaw"},
    {RecordingLayout::ImaAdpcm, "ImaAdpcm"},
    {RecordingLayout::Gsm610, "Gsm610"},
};

void PrintTo(const Layout &layout, std::ostream *out)
{
    *out << layout.name;
}

class LayoutPlayback : public ::testing::TestWithParam<Layout>
{
protected:
    // Under wine without a sound card (or an ALSA device standing in for
    // one) there is nowhere to play.
    void SetUp() override
    {
        ASSERT_EQ(ensureNullAudio(), QString()); // plays on a private null sink
        if (QMediaDevices::audioOutputs().isEmpty())
            GTEST_SKIP() << "no audio output here";
    }

    TempCard m_card;
    ScriptedDialogs m_dialogs;
};

} // namespace

TEST_P(LayoutPlayback, PlaysWhenTheSystemHasItsDecoder)
{
    m_card.write(QStringLiteral("rec.wav"), silentRecording(GetParam().layout, kRecordingSeconds * kRecordingRate));
    MediaPlayer player(m_dialogs, nullptr);
    player.setFile(m_card.file(QStringLiteral("rec.wav")));
    try {
        player.open();
    } catch (const CardError &error) {
        // Only a decoder's package left out may keep a layout silent;
        // scripts/setup.sh installs them all.
        if (error.message().contains(QStringLiteral("нет декодера")))
            GTEST_SKIP() << error.message().toStdString();
        FAIL() << error.message().toStdString();
    }
    // Not the length itself: GStreamer's estimate of it for IMA ADPCM is half of it.
    EXPECT_GT(player.length(), 0);
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() > 200; }, kWaitMs));
}

// As the player plays them where the back end has no decoder of its own
// (Windows): decoded here into PCM, at the recording's own length, from any
// position.
TEST_P(LayoutPlayback, PlaysWhenThePlayerDecodesIt)
{
    const QByteArray recording = silentRecording(GetParam().layout, kRecordingSeconds * kRecordingRate);
    m_card.write(QStringLiteral("rec.wav"), recording);
    MediaPlayer player(m_dialogs, nullptr);
    player.setDecodesItself(true);
    player.setFile(m_card.file(QStringLiteral("rec.wav")));
    try {
        player.open();
    } catch (const CardError &error) {
        FAIL() << error.message().toStdString();
    }
    const qint64 samples = *WavHeader(recording, recording.size()).factSamples();
    EXPECT_NEAR(player.length(), samples * 1000 / kRecordingRate, 1);
    const qint64 middle = player.length() / 2;
    player.setPosition(middle);
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() > middle + 200; }, kWaitMs)) << player.position();
}

INSTANTIATE_TEST_SUITE_P(Telephones, LayoutPlayback, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout> &layout) { return std::string(layout.param.name); });
