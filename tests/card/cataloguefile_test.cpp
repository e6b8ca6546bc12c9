// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/carderror.h"
#include "card/cataloguefile.h"
#include "card/savefile.h"
#include "cardtesthelpers.h"
#include "tempcard.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The tree as "group: element, element | group: ..." for compact expectations.
QString outline(const CatalogueTree &tree)
{
    QStringList groups;
    for (const CatalogueGroup &g : tree.groups()) {
        QStringList elements;
        for (const CatalogueNode &e : g.elements)
            elements << e.text;
        // The colon is written even for a group without elements, so two bare groups read "A:|B:".
        // An empty element name adds nothing between the commas: "A:" stands both for no elements
        // and for one unnamed element.
        groups << g.node.text + u':' + elements.join(u',');
    }
    return groups.join(u'|');
}

// "ggs.dat" holding text, read.
CatalogueTree loadText(const TempCard &card, const QString &text)
{
    card.writeText(QStringLiteral("ggs.dat"), text);
    CatalogueTree tree;
    CatalogueFile::read(card.file(QStringLiteral("ggs.dat")), tree);
    return tree;
}

// An exception from CatalogueFile::read passes through here and fails the test, so tests that
// expect an error call read themselves inside errorOf.
QString Load(const TempCard &card, const QString &text)
{
    return outline(loadText(card, text));
}

// The first string of a list names the group and the rest become its elements. An inner list must
// hold at least that name, because first() needs a non-empty list.
CatalogueTree treeOf(const QVector<QStringList> &groups)
{
    CatalogueTree tree;
    for (const QStringList &g : groups) {
        tree.addGroup(g.first());
        for (int i = 1; i < g.size(); ++i)
            tree.addElement(tree.groupCount() - 1, g[i]);
    }
    return tree;
}

// toBytes runs as an argument, before replaceFile is entered. If it throws for a tree that cannot
// be numbered, dvx.dat is left as it was; CatalogueRefusal depends on this.
QByteArray save(const TempCard &card, const CatalogueTree &tree)
{
    replaceFile(card.file(QStringLiteral("dvx.dat")), CatalogueFile::toBytes(tree));
    return card.read(QStringLiteral("dvx.dat"));
}

struct LoadCase
{
    const char *file;
    const char *outline;
};

class CatalogueLoad : public testing::TestWithParam<LoadCase>
{
};

// The group number is the code divided by 32, kept to three bits: 33 gives 1, 65 gives 2. A line
// whose number differs from that of the group in progress opens a new group, otherwise it adds an
// element. Group numbers need not be consecutive: 64 after 0 and 1 simply starts the second group.
TEST_P(CatalogueLoad, GroupsByBitsFiveToSevenOfTheCode)
{
    TempCard card;
    EXPECT_EQ(Load(card, QString::fromUtf8(GetParam().file)), QString::fromUtf8(GetParam().outline));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueLoad,
    testing::Values(LoadCase{"0-A\n1-A1\n2-A2\n32-B\n33-B1\n255-Резерв", "A:A1,A2|B:B1"},
                    LoadCase{"5-Первая", "Первая:"}, // first line is a group whatever its low bits
                    LoadCase{"0-A\n40-B", "A:|B:"}, // 40 is group 1 though no multiple of 32
                    LoadCase{"0-A\n0-B", "A:B"}, // same group number: an element
                    LoadCase{"0-A\n1-A1\n64-B\n65-B1", "A:A1|B:B1"},
                    LoadCase{"0-A\n1-A1\n2-Резерв\n3-A3", "A:A1,A3"}, // "Резерв" dropped, group goes on
                    LoadCase{"0-A\n\n1-A1\n", "A:A1"}, // empty lines skipped
                    LoadCase{"224-H\n256-I", "H:|I:"}, // code 256 is group 0 again: a new group
                    LoadCase{"0-A\n1-\n2-Лифт-2", "A:,Лифт-2"}, // empty name; name cut at the first "-"
                    LoadCase{" 7-A\n$21-B", "A:|B:"}, // codes go through the integer conversion
                    LoadCase{"255-Резерв", ""}, LoadCase{"", ""}));

// Codes stay as read, even where they differ from the position: A1 is the first element yet keeps
// 7, not 1, and B is the second group yet keeps 64, not 32. Renumbering happens in toBytes.
TEST(CatalogueLoad, NodesKeepTheCodeTheyWereReadWith)
{
    TempCard card;
    const CatalogueTree tree = loadText(card, QStringLiteral("0-A\n7-A1\n64-B\n70-B1\n255-Резерв"));
    EXPECT_EQ(tree.groups()[0].node.code, 0);
    EXPECT_EQ(tree.groups()[0].elements[0].code, 7);
    EXPECT_EQ(tree.groups()[1].node.code, 64);
    EXPECT_EQ(tree.groups()[1].elements[0].code, 70);
}

TEST(CatalogueLoad, MissingFileIsSaidAndLeavesTheTreeEmpty)
{
    TempCard card;
    // The tree starts with a group in it, so the final count of 0 proves that read drops the old
    // content even when it then throws.
    CatalogueTree tree = loadText(card, QStringLiteral("0-A"));
    const QString missing = card.path(QStringLiteral("нет.dat"));
    EXPECT_EQ(errorOf([&] { CatalogueFile::read(card.file(QStringLiteral("нет.dat")), tree); }),
              QStringLiteral("Файл: ") + missing + QStringLiteral(" не найден"));
    EXPECT_EQ(tree.count(), 0);
}

TEST(CatalogueLoad, BadCodeStopsTheLoad)
{
    TempCard card;
    card.write(QStringLiteral("ggs.dat"), cardBytes(QStringLiteral("0-A\n1-A1\n1a-Резерв\n32-B\n255-Резерв")));
    CatalogueTree tree;
    // Lines are counted from 1, and the message quotes the code text before the dash. "32-B" comes
    // after the bad line and so is not taken, while A and A1 were already added.
    EXPECT_EQ(errorOf([&] { CatalogueFile::read(card.file(QStringLiteral("ggs.dat")), tree); }),
              QStringLiteral("Файл \"ggs.dat\": строка 3: ''1a'' is not a valid integer value"));
    EXPECT_EQ(outline(tree), QStringLiteral("A:A1")); // what was read before stays
}

// A code is 32 times the group's index plus the element's place counted from 1, with the group
// itself at place 0: B1 is 32 + 1 = 33.
TEST(CatalogueSave, WritesCodesFromPositionsAndClosingLineWithoutLineEnd)
{
    TempCard card;
    EXPECT_EQ(save(card, treeOf({{"A", "A1", "A2"}, {"B", "B1"}})),
              cardBytes(QStringLiteral("0-A\n1-A1\n2-A2\n32-B\n33-B1\n255-Резерв")));
    EXPECT_EQ(save(card, CatalogueTree()), cardBytes(QStringLiteral("255-Резерв")));
    // An empty name still uses up its code, so the next element gets 2. A character the card's
    // encoding lacks is written as "?".
    EXPECT_EQ(save(card, treeOf({{"Группа", "", "Лифт 日"}})),
              cardBytes(QStringLiteral("0-Группа\n1-\n2-Лифт ?\n255-Резерв")));
}

// B was read with 64 but is the second group, so it is written as 32 and the gap closes.
TEST(CatalogueSave, RenumbersWhatWasLoaded)
{
    TempCard card;
    const CatalogueTree loaded = loadText(card, QStringLiteral("0-A\n1-A1\n64-B\n65-B1\n255-Резерв"));
    EXPECT_EQ(CatalogueFile::toBytes(loaded),
              cardBytes(QStringLiteral("0-A\n1-A1\n32-B\n33-B1\n255-Резерв")));
}

TEST(CatalogueSave, RoundTripKeepsEverythingButReserveNames)
{
    TempCard card;
    // The file holds 1-Резерв and 32-Резерв, which the reader drops by name. The next line kept is
    // 33-X; 33 belongs to group 1 while A is group 0, so X opens a group instead of joining A.
    save(card, treeOf({{"A", "Резерв", "", "Дверь-2"}, {"Резерв", "X"}}));
    CatalogueTree tree;
    CatalogueFile::read(card.file(QStringLiteral("dvx.dat")), tree);
    // The second group's node vanishes; its element X has that group's number.
    EXPECT_EQ(outline(tree), QStringLiteral("A:,Дверь-2|X:"));
}

TEST(CatalogueSave, FullFormatFitsExactly)
{
    TempCard card;
    QVector<QStringList> groups;
    for (int g = 0; g < 8; ++g) {
        QStringList group{QStringLiteral("G%1").arg(g)};
        // The eighth group ends at 30 elements: 7 * 32 + 30 = 254, and one more would need 255,
        // the code of the closing line.
        for (int k = 1; k <= (g == 7 ? 30 : 31); ++k)
            group << QStringLiteral("E%1").arg(k);
        groups << group;
    }
    const CatalogueTree tree = treeOf(groups);
    save(card, tree);
    CatalogueTree back;
    CatalogueFile::read(card.file(QStringLiteral("dvx.dat")), back);
    EXPECT_EQ(outline(back), outline(tree));
    EXPECT_TRUE(card.read(QStringLiteral("dvx.dat")).contains("\r\n254-E30\r\n255-"));
}

// elementsInLast applies to the last group; the groups before it are built without elements.
struct RefusedCase
{
    const char *what;
    int groups;
    int elementsInLast;
    const char *message;
};

class CatalogueRefusal : public testing::TestWithParam<RefusedCase>
{
};

// A tree the codes cannot number is refused whole, and the old file stays.
TEST_P(CatalogueRefusal, RefusesBeforeWritingAndNamesTheGroup)
{
    TempCard card;
    const QByteArray original = cardBytes(QStringLiteral("0-Старая\n255-Резерв"));
    card.write(QStringLiteral("dvx.dat"), original);
    QVector<QStringList> groups;
    for (int g = 0; g < GetParam().groups; ++g) {
        QStringList group{QStringLiteral("Группа %1").arg(g + 1)};
        if (g == GetParam().groups - 1) {
            for (int k = 1; k <= GetParam().elementsInLast; ++k)
                group << QStringLiteral("E%1").arg(k);
        }
        groups << group;
    }
    // The error comes from toBytes, so the comparison below finds the earlier bytes of dvx.dat.
    EXPECT_EQ(errorOf([&] { save(card, treeOf(groups)); }), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(card.read(QStringLiteral("dvx.dat")), original);
}

// Beside its own code a group has 31 left, hence that limit. The eighth group has 30, since its
// 31st element would collide with 255. A ninth group would start at 8 * 32 = 256, beyond the last
// code.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueRefusal,
    testing::Values(RefusedCase{"32 elements", 1, 32,
                                "В группе \"Группа 1\" слишком много элементов: 32, допускается не более 31"},
                    RefusedCase{"33 elements in the third", 3, 33,
                                "В группе \"Группа 3\" слишком много элементов: 33, допускается не более 31"},
                    RefusedCase{
                        "nine groups", 9, 0,
                        "Слишком много групп: допускается не более 8. Группа \"Группа 9\" и следующие за ней "
                        "не поместятся в файл"},
                    RefusedCase{"element coded 255", 8, 31,
                                "В группе \"Группа 8\" слишком много элементов: 31, допускается не более 30"}),
    [](const testing::TestParamInfo<RefusedCase> &test) { return std::to_string(test.index); });

} // namespace
