#include "concfile.h"
#include "concset.h"
#include "globalsettings.h"
#include "namesettings.h"
#include "sensorsettings.h"
#include "tempcard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The demo card of examples/card, copied into a temporary card so that every
// file can be saved back and compared with the original byte for byte.
namespace {

class ExampleCard : public testing::Test
{
protected:
    void SetUp() override
    {
        const QDir source(QStringLiteral(MIRTAN_EXAMPLE_CARD));
        for (const QString &name : source.entryList(QDir::Files)) {
            QFile file(source.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            original[name] = file.readAll();
            card.write(name, original[name]);
        }
    }
    void expectUnchanged(const QString &name) const
    {
        EXPECT_EQ(card.read(name), original.value(name)) << name.toStdString();
    }

    TempCard card;
    QMap<QString, QByteArray> original;
};

QStringList GroupTexts(const TemplateTree &tree)
{
    QStringList texts;
    for (const TemplateGroup &g : tree.groups())
        texts << g.node.text;
    return texts;
}

TEST_F(ExampleCard, CataloguesLoadAndSaveBackUnchanged)
{
    for (const QString &name : {QStringLiteral("ggs.dat"), QStringLiteral("dvx.dat")}) {
        TSensorSettings settings;
        TemplateTree tree;
        settings.LoadFromFile(card.path(name), tree);
        EXPECT_GE(tree.groupCount(), 2);
        settings.SaveFile(tree);
        expectUnchanged(name);
    }
    TemplateTree pgs;
    TSensorSettings().LoadFromFile(card.path(QStringLiteral("ggs.dat")), pgs);
    EXPECT_EQ(GroupTexts(pgs).first(), QStringLiteral("Начальник"));

    TNameSettings names;
    TemplateTree tree;
    names.LoadFromFile(card.path(QStringLiteral("naimen.dat")), &tree);
    EXPECT_EQ(tree.text(tree.first()), QStringLiteral("ул. Ленина, 12"));
    names.SaveFile(tree);
    expectUnchanged(QStringLiteral("naimen.dat"));

    TGlobalSettings global;
    global.LoadFromFile(card.path(QStringLiteral("pb.dat")));
    EXPECT_EQ(global.Sensitiv(), 2);
    EXPECT_EQ(global.EventNorma(), 1);
    global.SaveFile();
    expectUnchanged(QStringLiteral("pb.dat"));
}

TEST_F(ExampleCard, ConcentratorsResolveAndSaveBackUnchanged)
{
    ConcentratorList list;
    list.LoadListing();
    list.SortByNumber();
    EXPECT_EQ(list.items(), QStringList({"2", "3"}));

    QStringList slSensor, slPGS, slNames;
    LoadCatalogueLists(slSensor, slPGS, slNames);
    for (const QString &number : list.items()) {
        ConcEditorState state;
        ASSERT_EQ(LoadConc(number, slNames, slPGS, slSensor, state), ConcLoadResult::Loaded);
        EXPECT_GT(state.nameIndex, 0);
        for (const CodedCaption &caption : state.pgs)
            EXPECT_FALSE(caption.code.isEmpty()) << caption.text.toStdString();
        for (const CodedCaption &caption : state.sensors)
            EXPECT_FALSE(caption.code.isEmpty()) << caption.text.toStdString();
        SaveConc(number, slNames, slPGS, slSensor, state);
        expectUnchanged(QStringLiteral("1%1.dat").arg(number.toInt(), 2, 10, QChar(u'0')));
    }
    ConcEditorState first;
    LoadConc(QStringLiteral("2"), slNames, slPGS, slSensor, first);
    EXPECT_EQ(NameChoices(slNames).at(first.nameIndex), QStringLiteral("ул. Ленина, 12"));
    EXPECT_EQ(first.pgs[0].text, QStringLiteral("Лифт 1, кабина"));
    EXPECT_EQ(first.sensors[1].text, QStringLiteral("Дверь машинного помещения\r\n(Инв.)"));
    EXPECT_EQ(first.sensors[3].text, QStringLiteral("Задымление\r\n(2мин.)"));
    EXPECT_EQ(first.sensors[4].text, kReserve);
}

} // namespace
