// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/carderror.h"
#include "screens/settings/generalsettingseditor.h"
#include "tempcard.h"

#include <gtest/gtest.h>

namespace {

using Choices = GeneralSettingsEditor::Choices;

// What a "pb.dat" shows as choices, and what a save of them writes back.
TEST(GeneralSettingsEditor, ChoicesShowTheFileAndSaveWhatTheyShow)
{
    const struct
    {
        const char *file; // nullptr: no file
        Choices shown;
        QByteArray saved;
    } cases[] = {
        {nullptr, {0, 0}, "2\r\n1\r\n"},   {"3\n2\n", {1, 1}, "3\r\n2\r\n"},
        {"9\n1\n", {0, 0}, "2\r\n1\r\n"},  // a sensitivity the list does not hold shows "2"
        {"4\n7\n", {2, -1}, "4\r\n0\r\n"}, // a return to normal it does not hold shows none, saved as 0
    };
    for (const auto &c : cases) {
        TempCard card;
        if (c.file)
            card.writeText(QStringLiteral("pb.dat"), QString::fromLatin1(c.file));
        GeneralSettingsEditor editor{card.card()};
        editor.load();
        EXPECT_EQ(editor.choices(), c.shown) << c.file;
        EXPECT_FALSE(editor.hasUnsavedEdits());
        editor.save();
        EXPECT_EQ(card.read(QStringLiteral("pb.dat")), c.saved) << c.file;
    }
}

// A file that does not read keeps the choices shown; they are what edits
// depart from, and a save of them repairs the file.
TEST(GeneralSettingsEditor, FileThatDoesNotReadIsRepairedByASave)
{
    TempCard card;
    card.writeText(QStringLiteral("pb.dat"), QStringLiteral("3a\n1\n"));
    GeneralSettingsEditor editor{card.card()};
    EXPECT_FALSE(editor.isLoaded());
    editor.setSensitivity(2);
    EXPECT_THROW(editor.load(), CardError);
    EXPECT_TRUE(editor.isLoaded());
    EXPECT_EQ(editor.choices(), (Choices{2, 0}));
    EXPECT_FALSE(editor.hasUnsavedEdits());
    editor.setReturnToNormal(1);
    EXPECT_TRUE(editor.hasUnsavedEdits());
    editor.discardEdits();
    EXPECT_EQ(editor.choices(), (Choices{2, 0}));
    editor.save();
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), QByteArray("4\r\n1\r\n"));
}

} // namespace
