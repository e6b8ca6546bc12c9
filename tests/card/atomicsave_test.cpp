#include "cardtesthelpers.h"
#include "concfile.h"
#include "globalsettings.h"
#include "namesettings.h"
#include "sensorsettings.h"
#include "tempcard.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// A failed save never destroys the file it was to replace: every card file is
// written beside its target and put in its place only when complete. The user
// is told which file could not be saved and why.
namespace {

TemplateTree SomeTree()
{
    TemplateTree tree;
    tree.addGroup(QStringLiteral("Лифты"));
    tree.addElement(0, QStringLiteral("Лифт 1"));
    return tree;
}

// Every kind of card file, saved by the writer the program saves it with.
struct Saver
{
    const char *file;
    std::function<void(const QString &path)> save;
};

const Saver kSavers[] = {
    {"ggs.dat", [](const QString &path) { TSensorSettings().SaveToFile(path, SomeTree()); }},
    {"dvx.dat", [](const QString &path) { TSensorSettings().SaveToFile(path, SomeTree()); }},
    {"naimen.dat", [](const QString &path) { TNameSettings().SaveToFile(path, SomeTree()); }},
    {"pb.dat",
     [](const QString &path) {
         TGlobalSettings settings;
         settings.setSensitiv(3);
         settings.setEventNorma(2);
         settings.SaveToFile(path);
     }},
    {"105.dat", // concentrator 5, as its page saves it
     [](const QString &) {
         const QStringList reserve{QStringLiteral("255-Резерв")};
         SaveConc(QStringLiteral("5"), {QStringLiteral("0-___")}, reserve, reserve, ConcEditorState());
     }},
};

const QByteArray kOld = "old";

class AtomicSave : public testing::TestWithParam<Saver>
{
protected:
    void SetUp() override
    {
        // Open to the test when it drops root's rights.
        QFile::setPermissions(parent.path(), QFile::permissions(parent.path()) | QFile::ReadGroup | QFile::ExeGroup
                                                 | QFile::ReadOther | QFile::ExeOther);
        card.write(name(), kOld);
        before = entries(card.dir());
    }
    QString name() const { return QString::fromLatin1(GetParam().file); }
    QString path() const { return card.path(name()); }
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // The save fails with the message naming the file and the system's reason.
    void expectRefused()
    {
        const QString message = ErrorOf([&] { GetParam().save(path()); });
        const QString head = QStringLiteral("Не удалось сохранить файл \"%1\": ").arg(path());
        EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
        EXPECT_GT(message.size(), head.size()) << "no reason given";
    }
    void expectRefusedAndKept()
    {
        expectRefused();
        EXPECT_EQ(card.read(name()), kOld);
        EXPECT_EQ(entries(card.dir()), before); // no temporary left
    }

    QTemporaryDir parent;
    TempCard card{parent.path()};
    QStringList before;
};

TEST_P(AtomicSave, SucceedsWhenTheCardTakesIt)
{
    GetParam().save(path());
    EXPECT_NE(card.read(name()), kOld);
    EXPECT_EQ(entries(card.dir()), before);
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
    expectRefused();
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// The card pulled between the load and the save: the message names the file
// or the card folder, nothing is written anywhere, the folder is not made again.
TEST_P(AtomicSave, VanishedCardFolderIsNotMadeAgain)
{
    ASSERT_TRUE(QDir(card.dir()).removeRecursively());
    const QString message = ErrorOf([&] { GetParam().save(path()); });
    EXPECT_TRUE(message.contains(card.dir())) << message.toStdString();
    EXPECT_EQ(entries(parent.path()), QStringList()); // the card's own folder gone too
}

INSTANTIATE_TEST_SUITE_P(CardFiles, AtomicSave, testing::ValuesIn(kSavers),
                         [](const testing::TestParamInfo<Saver> &info) {
                             return QString::fromLatin1(info.param.file).remove(u'.').toStdString();
                         });

} // namespace
