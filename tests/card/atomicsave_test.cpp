// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/cataloguefile.h"
#include "card/concentratorfile.h"
#include "card/generalsettings.h"
#include "card/namesfile.h"
#include "card/savefile.h"
#include "cardfolder.h"
#include "cardtesthelpers.h"
#include "faultyops.h"
#include "tempcard.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// A failed save never destroys the file it was to replace: every card file is
// written beside its target and put in its place only when complete and on
// the card. The user is told which file could not be saved and why.
namespace {

CatalogueTree someTree()
{
    CatalogueTree tree;
    tree.addGroup(QStringLiteral("Лифты"));
    tree.addElement(0, QStringLiteral("Лифт 1"));
    return tree;
}

// Every kind of card file, saved by the writer the program saves it with.
struct Saver
{
    const char *file;
    std::function<void(const CardPath &path)> save;
};

const Saver kSavers[] = {
    {"ggs.dat", [](const CardPath &path) { replaceFile(path, CatalogueFile::toBytes(someTree())); }},
    {"dvx.dat", [](const CardPath &path) { replaceFile(path, CatalogueFile::toBytes(someTree())); }},
    {"naimen.dat", [](const CardPath &path) { replaceFile(path, NamesFile::toBytes(someTree())); }},
    {"pb.dat",
     [](const CardPath &path) {
         GeneralSettings settings;
         settings.setSensitivity(3);
         settings.setReturnToNormal(2);
         replaceFile(path, settings.toBytes());
     }},
    {"105.dat", // concentrator 5, as its page saves it
     [](const CardPath &path) {
         const QStringList reserve{QStringLiteral("255-Резерв")};
         saveConcentrator(*path.card(), QStringLiteral("5"), {QStringLiteral("0-___")}, reserve, reserve, ConcentratorSettings());
     }},
};

void PrintTo(const Saver &saver, std::ostream *os)
{
    *os << saver.file;
}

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
        before = folderEntries(card.dir());
    }
    QString name() const { return QString::fromLatin1(GetParam().file); }
    QString path() const { return card.path(name()); }
    QString head() const { return QStringLiteral("Не удалось сохранить файл \"%1\": ").arg(path()); }
    // The save fails with the message naming the file and the system's reason.
    QString expectRefused()
    {
        const QString message = errorOf([&] { GetParam().save(card.file(name())); });
        EXPECT_TRUE(message.startsWith(head())) << message.toStdString();
        EXPECT_GT(message.size(), head().size()) << "no reason given";
        return message;
    }
    void expectRefusedAndKept()
    {
        expectRefused();
        EXPECT_EQ(card.read(name()), kOld);
        EXPECT_EQ(folderEntries(card.dir()), before); // no temporary left
    }

    QTemporaryDir parent;
    TempCard card{parent.path()};
    QStringList before;
};

TEST_P(AtomicSave, SucceedsWhenTheCardTakesIt)
{
    GetParam().save(card.file(name()));
    EXPECT_NE(card.read(name()), kOld);
    EXPECT_EQ(folderEntries(card.dir()), before);
}

TEST_P(AtomicSave, FullCardKeepsTheOldFile)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << kNoWindowsLimits;
#else
    FileSizeLimit full(2);
    expectRefusedAndKept();
#endif
}

TEST_P(AtomicSave, ReadOnlyCardKeepsTheOldFile)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << kNoWindowsLimits;
#endif
    UnwritableFolder readOnly(card.dir());
    expectRefusedAndKept();
}

TEST_P(AtomicSave, FolderInTheWayStaysAFolder)
{
    QFile::remove(path());
    QDir(card.dir()).mkdir(name());
    card.card().acceptFiles({name()}); // the card as opened holds the folder
    expectRefused();
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// The card pulled between the load and the save: the message names the file
// or the card folder, nothing is written anywhere, the folder is not made again.
TEST_P(AtomicSave, VanishedCardFolderIsNotMadeAgain)
{
    ASSERT_TRUE(QDir(card.dir()).removeRecursively());
    const QString message = errorOf([&] { GetParam().save(card.file(name())); });
    EXPECT_TRUE(message.contains(card.dir())) << message.toStdString();
    EXPECT_EQ(folderEntries(parent.path()), QStringList()); // the card's own folder gone too
}

// Each system call of the save failed in turn, as by a card giving an I/O
// error and as by a full card: the message names the step and the system's
// reason, and no temporary file is left. Up to the rename the old file stays;
// after it the new file is in place and the message says the card did not
// confirm it.
TEST_P(AtomicSave, EachFailingCallIsReportedAndKeepsTheOldFileUpToTheRename)
{
    QStringList calls;
    {
        FaultyOps clean;
        GetParam().save(card.file(name()));
        calls = clean.calls();
    }
    const QByteArray saved = card.read(name());
    const qsizetype rename = calls.indexOf(QLatin1String(FaultyOps::kReplaceCall));
    ASSERT_GE(rename, 0);
    for (const int error : {FaultyOps::kIoError, FaultyOps::kNoSpace}) {
        for (qsizetype n = 1; n <= calls.size(); ++n) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 (%3)").arg(error).arg(n).arg(calls[n - 1]).toStdString());
            card.write(name(), kOld);
            FaultyOps faulty(int(n), error);
            const QString message = expectRefused();
            EXPECT_TRUE(message.endsWith(FaultyOps::reason(error)) || message.endsWith(FaultyOps::reason(error) + u')'))
                << message.toStdString();
            const bool replaced = n - 1 > rename;
            EXPECT_EQ(message.contains(QStringLiteral("не подтвердил")), replaced) << message.toStdString();
            EXPECT_EQ(card.read(name()), replaced ? saved : kOld);
            EXPECT_EQ(folderEntries(card.dir()), before);
        }
    }
}

// The card pulled and its mount point left behind as an empty folder of the
// computer's own disk: nothing is written there.
TEST_P(AtomicSave, MountPointLeftBehindIsNotWrittenTo)
{
    ASSERT_TRUE(QDir().rename(card.dir(), parent.filePath(QStringLiteral("pulled"))));
    ASSERT_TRUE(QDir().mkdir(card.dir()));
    EXPECT_EQ(errorOf([&] { GetParam().save(card.file(name())); }),
              QStringLiteral("Не найдена папка карты \"%1\"").arg(card.dir()));
    EXPECT_EQ(folderEntries(card.dir()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(CardFiles, AtomicSave, testing::ValuesIn(kSavers),
                         [](const testing::TestParamInfo<Saver> &test) {
                             return QString::fromLatin1(test.param.file).remove(u'.').toStdString();
                         });

} // namespace
