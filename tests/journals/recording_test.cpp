// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording.h"

#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>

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
        EXPECT_EQ(recordingDuration(card.path("a.wav")), c.text);
    }
    EXPECT_EQ(recordingDuration(card.path("missing.wav")), "??:??");
    EXPECT_EQ(recordingDuration(card.dir()), "??:??");
    EXPECT_EQ(recordingDuration(QString()), "??:??");
}

TEST(recordingPath, WindowsNamesResolveWithoutCaseInsideTheCard)
{
    TempCard card;
    QDir(card.dir()).mkpath("Rec/Day1");
    card.write("Rec/Day1/Call.WAV", wavHeader(8000, 8000));
    EXPECT_EQ(recordingPath("rec\\day1\\call.wav"), card.path("Rec/Day1/Call.WAV"));
    EXPECT_EQ(recordingPath("REC/DAY1/CALL.WAV"), card.path("Rec/Day1/Call.WAV"));
    EXPECT_EQ(recordingPath("rec\\none.wav"), card.path("Rec/none.wav"));
    for (const char *outside : {"", "/etc/passwd", "\\\\server\\share\\a.wav", "C:\\a.wav", "c:a.wav",
                                "..\\a.wav", "rec\\..\\..\\a.wav", "rec/.."})
        EXPECT_EQ(recordingPath(outside), QString()) << outside;
}
