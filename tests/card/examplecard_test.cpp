// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cardlines.h"
#include "card/cataloguefile.h"
#include "card/concentratorfile.h"
#include "card/concentratorlist.h"
#include "card/generalsettings.h"
#include "card/namesfile.h"
#include "card/savefile.h"
#include "tempcard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The demo card of examples/card, copied into a temporary card so that every
// file can be saved back and compared with the original byte for byte.
namespace {

// Each test gets a fresh temporary card holding a copy of the demo card, loads files from it
// through the catalogue, names, settings and concentrator readers, and turns the result back into
// bytes. SetUp keeps the source bytes in original, and a save is judged by comparing the written
// bytes with that map entry. Concentrators depend on the three name lists, so these are loaded
// before the first concentrator. The last test runs the byte-array forms beside the file forms and
// expects the same result from both.
class ExampleCard : public testing::Test
{
protected:
    // A failed ASSERT here ends SetUp, and googletest then skips the test body, so no test runs on
    // a half-copied card.
    void SetUp() override
    {
        const QDir source(QStringLiteral(MIRTAN_EXAMPLE_CARD));
        // QDir::Files lists plain files at the top level only, so subfolders of the example card
        // are not copied.
        for (const QString &name : source.entryList(QDir::Files)) {
            QFile file(source.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            original[name] = file.readAll();
            card.write(name, original[name]);
        }
    }
    // value() gives an empty array for a name that was not copied, so a mistyped name does not
    // match a file with content.
    void expectUnchanged(const QString &name) const
    {
        EXPECT_EQ(card.read(name), original.value(name)) << name.toStdString();
    }

    TempCard card;
    // Keyed by the file name as the source folder spells it; lookups are case-sensitive.
    QMap<QString, QByteArray> original;
};

// Gives the captions of the top-level groups in tree order. Entries below a group are left out, so
// differences there show up only in the byte comparisons.
QStringList groupTexts(const CatalogueTree &tree)
{
    QStringList texts;
    for (const CatalogueGroup &g : tree.groups())
        texts << g.node.text;
    return texts;
}

TEST_F(ExampleCard, CataloguesLoadAndSaveBackUnchanged)
{
    for (const QString &name : {QStringLiteral("ggs.dat"), QStringLiteral("dvx.dat")}) {
        CatalogueTree tree;
        CatalogueFile::read(card.file(name), tree);
        EXPECT_GE(tree.groupCount(), 2);
        // The tree is written over the file it came from; without this step the comparison below
        // would look at the untouched copy and pass whatever toBytes gives.
        replaceFile(card.file(name), CatalogueFile::toBytes(tree));
        expectUnchanged(name);
    }
    CatalogueTree pgs;
    // The loop above has already replaced ggs.dat, so this caption is read from the saved file,
    // not from the copy.
    CatalogueFile::read(card.file(QStringLiteral("ggs.dat")), pgs);
    EXPECT_EQ(groupTexts(pgs).first(), QStringLiteral("Начальник"));

    CatalogueTree tree;
    NamesFile::read(card.file(QStringLiteral("naimen.dat")), &tree);
    EXPECT_EQ(tree.text(tree.first()), QStringLiteral("ул. Ленина, 12"));
    replaceFile(card.file(QStringLiteral("naimen.dat")), NamesFile::toBytes(tree));
    expectUnchanged(QStringLiteral("naimen.dat"));

    const GeneralSettings global = GeneralSettings::read(card.file(QStringLiteral("pb.dat")));
    EXPECT_EQ(global.sensitivity(), 2);
    EXPECT_EQ(global.returnToNormal(), 1);
    replaceFile(card.file(QStringLiteral("pb.dat")), global.toBytes());
    expectUnchanged(QStringLiteral("pb.dat"));
}

TEST_F(ExampleCard, ConcentratorsResolveAndSaveBackUnchanged)
{
    ConcentratorList list(card.card());
    list.loadListing();
    // Sorting comes before the comparison because QStringList equality depends on order.
    list.sortByNumber();
    EXPECT_EQ(list.items(), QStringList({"2", "3"}));

    QStringList slSensor, slPGS, slNames;
    // The lists are filled in the order sensors, PGS, names but handed to loadConcentrator and
    // saveConcentrator as names, PGS, sensors. All three have the same type, so a swap would
    // compile.
    loadCatalogueLists(card.card(), slSensor, slPGS, slNames);
    for (const QString &number : list.items()) {
        ConcentratorSettings state;
        ASSERT_EQ(loadConcentrator(card.card(), number, slNames, slPGS, slSensor, state), ConcentratorLoadResult::Loaded);
        // nameIndex counts in the list nameChoices() gives, as the lookup further down shows;
        // above 0 means that a choice other than the first was found.
        EXPECT_GT(state.nameIndex, 0);
        for (const CodedCaption &caption : state.pgs)
            EXPECT_FALSE(caption.code.isEmpty()) << caption.text.toStdString();
        for (const CodedCaption &caption : state.sensors)
            EXPECT_FALSE(caption.code.isEmpty()) << caption.text.toStdString();
        saveConcentrator(card.card(), number, slNames, slPGS, slSensor, state);
        // The number is padded to two digits behind a leading 1, so "2" gives "02" and the file
        // name 102.dat.
        expectUnchanged(QStringLiteral("1%1.dat").arg(number.toInt(), 2, 10, QChar(u'0')));
    }
    ConcentratorSettings first;
    loadConcentrator(card.card(), QStringLiteral("2"), slNames, slPGS, slSensor, first);
    EXPECT_EQ(nameChoices(slNames).at(first.nameIndex), QStringLiteral("ул. Ленина, 12"));
    EXPECT_EQ(first.pgs[0].text, QStringLiteral("Лифт 1, кабина"));
    // The composed caption puts the bracketed mark on a line of its own after CR LF. Indexes into
    // sensors count from 0, so this is the second sensor.
    EXPECT_EQ(composeSensorCaption(first.sensors[1]), QStringLiteral("Дверь машинного зала\r\n(Инв.)"));
    EXPECT_EQ(composeSensorCaption(first.sensors[3]), QStringLiteral("Задымление\r\n(2мин.)"));
    EXPECT_EQ(first.sensors[4].text, kReserve);
}

// The in-memory forms the fuzzers use read what the files give and write
// the bytes the saves write.
TEST_F(ExampleCard, FilesReadAndWriteTheSameInMemory)
{
    for (const QString &name : {QStringLiteral("ggs.dat"), QStringLiteral("dvx.dat")}) {
        CatalogueTree fromFile, fromBytes;
        CatalogueFile::read(card.file(name), fromFile);
        // Reads the bytes kept by SetUp, so the two trees come from separate sources and share
        // nothing but the content.
        CatalogueFile::treeFromBytes(original[name], fromBytes);
        EXPECT_EQ(groupTexts(fromBytes), groupTexts(fromFile)) << name.toStdString();
        EXPECT_EQ(CatalogueFile::toBytes(fromBytes), original[name]) << name.toStdString();
    }
    CatalogueTree names;
    NamesFile::treeFromBytes(original[QStringLiteral("naimen.dat")], &names);
    EXPECT_EQ(NamesFile::toBytes(names), original[QStringLiteral("naimen.dat")]);
    const GeneralSettings global
        = GeneralSettings::fromBytes(original[QStringLiteral("pb.dat")], card.path(QStringLiteral("pb.dat")));
    EXPECT_EQ(global.toBytes(), original[QStringLiteral("pb.dat")]);

    QStringList slSensor, slPGS, slNames;
    loadCatalogueLists(card.card(), slSensor, slPGS, slNames);
    for (const QString &name : {QStringLiteral("102.dat"), QStringLiteral("103.dat")}) {
        ConcentratorSettings fromFile, fromBytes;
        // The optional is dereferenced unchecked, so names in this list must be ones that carry a
        // concentrator number. 102.dat gives 2, which loadConcentrator turns back into 102.dat.
        loadConcentrator(card.card(), QString::number(*concentratorNumberOf(name)), slNames, slPGS, slSensor, fromFile);
        ASSERT_EQ(concentratorFromBytes(original[name], name, slNames, slPGS, slSensor, fromBytes),
                  ConcentratorLoadResult::Loaded);
        // Compares the whole state, so a field that only one of the two ways of loading fills in
        // is noticed.
        EXPECT_EQ(fromBytes, fromFile) << name.toStdString();
        EXPECT_EQ(concentratorBytes(slNames, slPGS, slSensor, fromBytes), original[name]) << name.toStdString();
        EXPECT_EQ(linesFromBytes(original[name]), readLines(card.file(name))) << name.toStdString();
    }
}

} // namespace
