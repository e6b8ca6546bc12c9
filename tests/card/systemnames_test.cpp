// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/systemnames.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// Runs a table of names through isWindowsAlias, which must tell ordinary file names from those
// Windows would take for a device, change or refuse, by their text alone.
TEST(WindowsAlias, DevicesStrippedEndsStreamsAndShortNames)
{
    struct Case
    {
        const char *name;
        bool alias;
    };
    // A device name counts up to the first dot, without trailing blanks, so "Con .wav" matches
    // CON. Of the numbered ports, COM0 and COM10 are ordinary names. A short name needs digits
    // after the tilde and an extension of at most three characters: "RECORD~1.WAV" matches,
    // "call~1.wave" does not.
    const Case cases[] = {
        {"call.wav", false},     {"CON", true},         {"con.wav", true},     {"Con .wav", true},
        {"NUL", true},           {"nul.tar.gz", true},  {"prn", true},         {"AUX.wav", true},
        {"COM1", true},          {"com9.wav", true},    {"LPT1", true},        {"COM0", false},
        {"COM10", false},        {"CONSOLE.wav", false}, {"icon.wav", false},  {"x.wav.", true},
        {"x.wav ", true},        {".", false},          {"..", false},         {"x.wav:s", true},
        {"a<b.wav", true},       {"a|b", true},         {"a?b", true},         {"a*b", true},
        {"a\"b", true},          {"a\tb", true},        {"RECORD~1.WAV", true}, {"CALL~12", true},
        {"~1.wav", true},        {"long~name.wav", false}, {"call~1.wave", false}, {"Запись~1.wav", true},
        {"Запись 1.wav", false}, {"", false},
    };
    for (const Case &test : cases)
        EXPECT_EQ(isWindowsAlias(QString::fromUtf8(test.name)), test.alias) << test.name;
}

} // namespace
