// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/carderror.h"
#include "screens/settings/catalogueeditor.h"
#include "tempcard.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList groupTexts(const CatalogueTree &tree)
{
    QStringList texts;
    for (const CatalogueGroup &group : tree.groups())
        texts << group.node.text;
    return texts;
}

// A file on the card that stops part way is damaged: nothing of it is held,
// a save is refused before anything is written, and a new catalogue replaces
// the file once saved.
TEST(CatalogueEditor, DamagedFileIsRefusedUntilANewCatalogueIsSaved)
{
    TempCard card;
    const QByteArray damaged = "0-Охрана\r\n1x-Пост\r\n255-Резерв";
    card.write(QStringLiteral("ggs.dat"), damaged);
    CatalogueEditor editor{card.card()};
    EXPECT_THROW(editor.load(CatalogueKind::Pgs), CardError);
    EXPECT_EQ(editor.damage(), QStringLiteral("Файл \"ggs.dat\": строка 2: ''1x'' is not a valid integer value"));
    EXPECT_EQ(editor.tree().count(), 0);
    EXPECT_FALSE(editor.hasUnsavedEdits());
    EXPECT_THROW(editor.save(true), CardError);
    EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), damaged);

    ASSERT_TRUE(editor.canStartNew());
    editor.startNew();
    editor.model().appendGroup(QStringLiteral("Вахта"));
    EXPECT_TRUE(editor.save(true));
    EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), QByteArray("0-\xC2\xE0\xF5\xF2\xE0\r\n255-\xD0\xE5\xE7\xE5\xF0\xE2"));
}

// What a save asks about first, and what it then writes: names cut to the
// card's 20 characters, sorted when asked, the first PGS group named when a
// sort changes it.
TEST(CatalogueEditor, SaveCutsAndSortsAsAsked)
{
    TempCard card;
    for (const bool sorting : {false, true}) {
        card.writeText(QStringLiteral("ggs.dat"),
                       QStringLiteral("0-Подъезды\n32-Лифты машинного помещения\n255-Резерв"));
        CatalogueEditor editor{card.card()};
        editor.load(CatalogueKind::Pgs);
        EXPECT_EQ(editor.groupFirstAfterSort(), QStringLiteral("Лифты машинного помещения"));
        EXPECT_EQ(editor.shortenedNames(),
                  QStringList{QStringLiteral("«Лифты машинного помещения» → «Лифты машинного поме»")});
        ASSERT_TRUE(editor.save(sorting));
        const QStringList saved{QStringLiteral("Подъезды"), QStringLiteral("Лифты машинного поме")};
        const QStringList expected = sorting ? QStringList{saved[1], saved[0]} : saved;
        EXPECT_EQ(groupTexts(editor.tree()), expected) << sorting;
        EXPECT_FALSE(editor.hasUnsavedEdits());
    }
}

// The names file is remembered even when it is missing, so that a save
// creates it; nothing is saved before a load.
TEST(CatalogueEditor, NamesFileMissingIsCreatedBySaving)
{
    TempCard card;
    CatalogueEditor editor{card.card()};
    EXPECT_FALSE(editor.isLoaded());
    EXPECT_FALSE(editor.save(false));
    EXPECT_THROW(editor.load(CatalogueKind::Names), CardError);
    EXPECT_TRUE(editor.isLoaded());
    EXPECT_TRUE(editor.damage().isEmpty());
    editor.model().appendGroup(QStringLiteral("Баня"));
    EXPECT_TRUE(editor.save(false));
    EXPECT_TRUE(card.exists(QStringLiteral("naimen.dat")));
}

} // namespace
