// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/carderror.h"
#include "card/namesfile.h"
#include "card/savefile.h"
#include "cardtesthelpers.h"
#include "tempcard.h"

#include <gtest/gtest.h>

namespace {

// Checks loading and saving of naimen.dat, in which coded names stand between a header line and a
// closing entry. In memory each name is a top-level group of a CatalogueTree; names() walks such a
// tree from first() until next() gives an invalid reference, and treeOf() builds one, so tests can
// compare plain string lists. Codes in the file do not affect loading, and saving numbers the
// names by position.
QStringList names(const CatalogueTree &tree)
{
    QStringList names;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref))
        names << tree.text(ref);
    return names;
}

// Adds the names in the given order, empty ones and duplicates included. The order matters, since
// the first name is saved with code 1, the second with 2.
CatalogueTree treeOf(const QStringList &names)
{
    CatalogueTree tree;
    for (const QString &name : names)
        tree.addGroup(name);
    return tree;
}

struct LoadCase
{
    const char *file;
    QStringList names;
};

class NamesLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(NamesLoad, GivesTheNamesAfterTheFirstLine)
{
    TempCard card;
    card.writeText(QStringLiteral("naimen.dat"), QString::fromUtf8(GetParam().file));
    CatalogueTree tree;
    // A group left from before, which the load must remove: no expected list contains it.
    tree.addGroup(QStringLiteral("прежний"));
    NamesFile::read(card.file(QStringLiteral("naimen.dat")), &tree);
    EXPECT_EQ(names(tree), GetParam().names);
}

// Blank lines are skipped, and so is the name Удалить under any code, even in mid-list. A line
// without a dash counts as a code with an empty name, and only the first dash splits, so "9-ул.
// Мира-3" gives "ул. Мира-3".
INSTANTIATE_TEST_SUITE_P(Cases, NamesLoad,
                         testing::Values(LoadCase{"0-___\n1-A\n2-B\n\n255-Удалить\n", {"A", "B"}},
                                         LoadCase{"0-___\n7-A\n3-B", {"A", "B"}}, // codes not looked at
                                         LoadCase{"1-Первая\nx-A\n5-Удалить\n-B",
                                                  {"A", "B"}}, // first line skipped whatever it holds
                                         LoadCase{"0-___\nбез дефиса\n\n9-ул. Мира-3", {"", "ул. Мира-3"}},
                                         LoadCase{"0-___", {}}, LoadCase{"", {}}));

TEST(NamesLoad, WithoutTreeReadsTheFileThrough)
{
    TempCard card;
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n1-A\n"));
    // A null tree is allowed; errorOf gives "<no error>" when nothing was thrown.
    EXPECT_EQ(errorOf([&] { NamesFile::read(card.file(QStringLiteral("naimen.dat")), nullptr); }),
              QStringLiteral("<no error>"));
}

TEST(NamesLoad, MissingFileIsSaidAndLeavesTheTreeEmpty)
{
    TempCard card;
    const QString path = card.path(QStringLiteral("naimen.dat"));
    // The tree starts with one name, so the count of 0 below shows that it is cleared even when
    // the file cannot be read.
    CatalogueTree tree = treeOf({QStringLiteral("A")});
    EXPECT_EQ(errorOf([&] { NamesFile::read(card.file(QStringLiteral("naimen.dat")), &tree); }),
              QStringLiteral("Файл: ") + path + QStringLiteral(" не найден"));
    EXPECT_EQ(tree.count(), 0);
}

TEST(NamesSave, NumbersFromOneAndEndsEveryLine)
{
    EXPECT_EQ(NamesFile::toBytes(treeOf({QStringLiteral("A"), QStringLiteral("B")})),
              QByteArray("0-___\r\n1-A\r\n2-B\r\n\r\n255-\xD3\xE4\xE0\xEB\xE8\xF2\xFC\r\n"));
    // An empty tree still gets the header, the blank line and the closing entry.
    EXPECT_EQ(NamesFile::toBytes(CatalogueTree()), cardBytes(QStringLiteral("0-___\n\n255-Удалить\n")));
}

TEST(NamesSave, RoundTripKeepsOrderAndEmptyNamesButLosesUdalit)
{
    TempCard card;
    const CardPath path = card.file(QStringLiteral("naimen.dat"));
    // The empty name is saved as "2-", which is not a blank line and so loads again. Удалить is
    // written like any other name but skipped on loading, which leaves three of the four.
    replaceFile(path, NamesFile::toBytes(treeOf({QStringLiteral("ул. Ленина, 12"), QString(), QStringLiteral("Удалить"),
                                                 QStringLiteral("пр-т Мира, 3-Б")})));
    CatalogueTree tree;
    NamesFile::read(path, &tree);
    EXPECT_EQ(names(tree),
              QStringList({QStringLiteral("ул. Ленина, 12"), QString(), QStringLiteral("пр-т Мира, 3-Б")}));
}

TEST(NamesSave, RefusesMoreThan254NamesAndKeepsTheOldFile)
{
    TempCard card;
    const QByteArray original = cardBytes(QStringLiteral("0-___\n1-A\n\n255-Удалить\n"));
    card.write(QStringLiteral("naimen.dat"), original);
    QStringList names;
    // Each name equals the code it will get, so the last entry must read "254-254".
    for (int i = 1; i <= 254; ++i)
        names << QString::number(i);
    const CardPath path = card.file(QStringLiteral("naimen.dat"));
    replaceFile(path, NamesFile::toBytes(treeOf(names))); // 254 fit: codes 1..254
    EXPECT_TRUE(card.read(QStringLiteral("naimen.dat"))
                    .endsWith("\r\n254-254\r\n\r\n255-\xD3\xE4\xE0\xEB\xE8\xF2\xFC\r\n"));
    // The save of 254 names has replaced the file, so the old content is put back before the
    // refused save.
    card.write(QStringLiteral("naimen.dat"), original);
    names << QStringLiteral("лишнее");
    // toBytes() runs as an argument, so it throws before replaceFile() is entered and the file is
    // not touched.
    EXPECT_EQ(errorOf([&] { replaceFile(path, NamesFile::toBytes(treeOf(names))); }),
              QStringLiteral("Слишком много названий: 255, допускается не более 254"));
    EXPECT_EQ(card.read(QStringLiteral("naimen.dat")), original);
}

} // namespace
