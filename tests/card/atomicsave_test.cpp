#include "cardtesthelpers.h"
#include "globalsettings.h"
#include "namesettings.h"
#include "sensorsettings.h"
#include "stringlist.h"
#include "tempcard.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

// A failed save never destroys the file it was to replace: every card file is
// written beside its target and put in its place only when complete.
namespace {

TemplateTree SomeTree()
{
    TemplateTree tree;
    tree.addGroup(QStringLiteral("Лифты"));
    tree.addElement(0, QStringLiteral("Лифт 1"));
    return tree;
}

struct Saver
{
    const char *file;
    std::function<void(const QString &path)> save;
};

const Saver kSavers[] = {
    {"ggs.dat", [](const QString &path) { TSensorSettings().SaveToFile(path, SomeTree()); }},
    {"naimen.dat", [](const QString &path) { TNameSettings().SaveToFile(path, SomeTree()); }},
    {"pb.dat",
     [](const QString &path) {
         TGlobalSettings settings;
         settings.setSensitiv(3);
         settings.setEventNorma(2);
         settings.SaveToFile(path);
     }},
    {"102.dat", [](const QString &path) { SaveStringList(path, QStringList(19, QStringLiteral("255"))); }},
};

const QByteArray kOld = "old";

class AtomicSave : public testing::TestWithParam<Saver>
{
protected:
    void SetUp() override { card.write(name(), kOld); }
    QString name() const { return QString::fromLatin1(GetParam().file); }
    QString path() const { return card.path(name()); }
    void expectRefusedAndKept()
    {
        EXPECT_NE(ErrorOf([&] { GetParam().save(path()); }), QStringLiteral("<no error>"));
        EXPECT_EQ(card.read(name()), kOld);
        EXPECT_EQ(QDir(card.dir()).entryList(QDir::Files), QStringList({name()})); // no temporary left
    }

    TempCard card;
};

TEST_P(AtomicSave, SucceedsWhenTheCardTakesIt)
{
    GetParam().save(path());
    EXPECT_NE(card.read(name()), kOld);
}

TEST_P(AtomicSave, FullCardKeepsTheOldFile)
{
    FileSizeLimit full(2);
    expectRefusedAndKept();
}

TEST_P(AtomicSave, ReadOnlyCardKeepsTheOldFile)
{
    UnwritableFolder readOnly(card.dir());
    expectRefusedAndKept();
}

TEST_P(AtomicSave, FolderInTheWayStaysAFolder)
{
    QFile::remove(path());
    QDir(card.dir()).mkdir(name());
    EXPECT_NE(ErrorOf([&] { GetParam().save(path()); }), QStringLiteral("<no error>"));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

INSTANTIATE_TEST_SUITE_P(CardFiles, AtomicSave, testing::ValuesIn(kSavers),
                         [](const testing::TestParamInfo<Saver> &info) {
                             return QString::fromLatin1(info.param.file).remove(u'.').toStdString();
                         });

} // namespace
