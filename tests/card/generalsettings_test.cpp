// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/carderror.h"
#include "card/generalsettings.h"
#include "cardtesthelpers.h"
#include "tempcard.h"

#include <gtest/gtest.h>

namespace {

// Checks how the two integers of pb.dat are read, replaced by defaults and written back with CR
// LF. Parameterised cases put a text on a temporary card, or leave the file out, and compare both
// values; separate tests cover the error message, saving and the setter. Sensitivity outside 2 to
// 4 becomes 2, while the second number is kept as read.
struct LoadCase
{
    const char *file; // nullptr: no file
    int sensitivity;
    int returnToNormal;
};

class PbLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(PbLoad, ReadsTwoIntegersWithDefaultsAndRange)
{
    TempCard card;
    // A null pointer leaves the card without pb.dat and yields the defaults 2 and 1. An empty
    // string still creates the file, and then the absent second number reads as 0.
    if (GetParam().file)
        card.writeText(QStringLiteral("pb.dat"), QString::fromUtf8(GetParam().file));
    const GeneralSettings settings = GeneralSettings::read(card.file(QStringLiteral("pb.dat")));
    EXPECT_EQ(settings.sensitivity(), GetParam().sensitivity);
    EXPECT_EQ(settings.returnToNormal(), GetParam().returnToNormal);
    EXPECT_FALSE(card.exists(QStringLiteral("pb.dat")) && !GetParam().file); // nothing written
}

// An integer ends at a blank and the rest of its line is dropped, so "3 и прочее" gives 3. Blank
// lines, tabs, a plus sign and the $ of hexadecimal are accepted before the digits.
INSTANTIATE_TEST_SUITE_P(Cases, PbLoad,
                         testing::Values(LoadCase{nullptr, 2, 1}, LoadCase{"3\n2\n", 3, 2},
                                         LoadCase{"5\n1\n", 2, 1}, LoadCase{"1\n1\n", 2, 1},
                                         LoadCase{"4\n7", 4, 7}, LoadCase{"3\n", 3, 0}, LoadCase{"", 2, 0},
                                         LoadCase{"\n3\n1\n", 3, 1}, LoadCase{"3 и прочее\n2 x\n", 3, 2},
                                         LoadCase{"  $3\n\t+1", 3, 1}));

TEST(PbLoad, BadValueIsSaid)
{
    TempCard card;
    // One text spoils the first number and the other the second; both must give the same message.
    for (const QString &text : {QStringLiteral("3a\n1\n"), QStringLiteral("3\nДа\n")}) {
        card.writeText(QStringLiteral("pb.dat"), text);
        EXPECT_EQ(errorOf([&] { GeneralSettings::read(card.file(QStringLiteral("pb.dat"))); }),
                  QStringLiteral("Файл \"pb.dat\": Invalid numeric input"));
    }
}

TEST(PbSave, WritesTwoLinesWithLineEnds)
{
    TempCard card;
    GeneralSettings settings = GeneralSettings::read(card.file(QStringLiteral("pb.dat"))); // missing: defaults
    EXPECT_EQ(settings.toBytes(), QByteArray("2\r\n1\r\n"));
    settings.setSensitivity(4);
    settings.setReturnToNormal(2);
    EXPECT_EQ(settings.toBytes(), QByteArray("4\r\n2\r\n"));
}

TEST(PbSave, KeepsAnUnknownEventNormaAsRead)
{
    TempCard card;
    // The file goes in with bare LF and comes out with CR LF, while the 7 survives because the
    // second number has no range check.
    card.writeText(QStringLiteral("pb.dat"), QStringLiteral("3\n7\n"));
    EXPECT_EQ(GeneralSettings::read(card.file(QStringLiteral("pb.dat"))).toBytes(), QByteArray("3\r\n7\r\n"));
}

TEST(PbSettings, SensitivSetterKeepsTwoToFour)
{
    GeneralSettings settings;
    // A value out of range falls back to 2 and is not moved to the nearest bound: 5 gives 2, not
    // 4.
    for (const auto &[given, kept] : {std::pair{2, 2}, {3, 3}, {4, 4}, {1, 2}, {5, 2}, {-3, 2}, {0, 2}}) {
        settings.setSensitivity(given);
        EXPECT_EQ(settings.sensitivity(), kept) << given;
    }
}

} // namespace
