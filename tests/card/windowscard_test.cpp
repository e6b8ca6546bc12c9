// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/cardtext.h"
#include "card/regularfile.h"
#include "card/savefile.h"
#include "cardtesthelpers.h"
#include "cardwriter.h"
#include "staletemporaries.h"
#include "tempcard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

// What the card writer does with what Windows has instead of modes, owners
// and locks: the read-only attribute, the other attributes, a file held open
// by another program, long paths and Cyrillic names.
namespace {

const QByteArray kOld = "old\r\n";
const QByteArray kNew = "new contents\r\n";

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

quint32 attributesOf(const QString &path)
{
    return GetFileAttributesW(native(path).c_str());
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class WindowsCard : public testing::Test
{
protected:
    QString path() const { return card.path(QStringLiteral("pb.dat")); }
    CardPath file() const { return card.file(QStringLiteral("pb.dat")); }
    QString replaced() { return tryReplaceFile(file(), kNew).value_or(QString()); }

    TempCard card;
};

TEST_F(WindowsCard, ReadOnlyAttributeIsRefusedAndTheFileKept)
{
    card.write(QStringLiteral("pb.dat"), kOld);
    ASSERT_TRUE(SetFileAttributesW(native(path()).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(replaced(), QStringLiteral("файл только для чтения"));
    SetFileAttributesW(native(path()).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kOld);
    EXPECT_EQ(entries(card.dir()), QStringList({"pb.dat"}));
}

TEST_F(WindowsCard, TheNewFileTakesTheReplacedOnesAttributes)
{
    card.write(QStringLiteral("pb.dat"), kOld);
    ASSERT_TRUE(SetFileAttributesW(native(path()).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(replaced(), QString());
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kNew);
    EXPECT_TRUE(attributesOf(path()) & FILE_ATTRIBUTE_HIDDEN);
}

// Another program holding the file open without sharing it: the save says
// the system's reason and the old file stays, with no temporary file left.
// (A configuration file held so cannot even be read, and counts as changed
// by another program: a concentrator's file shows the replacing step.)
TEST_F(WindowsCard, FileHeldByAnotherProgramIsNotReplaced)
{
    card.write(QStringLiteral("105.dat"), kOld);
    {
        UnchangeableFile held(card.dir(), QStringLiteral("105.dat"));
        const QString message = tryReplaceFile(card.file(QStringLiteral("105.dat")), kNew).value_or(QString());
        const QString step = CardText::tr(WriteStep::kRename);
        EXPECT_TRUE(message.startsWith(step + QStringLiteral(": "))) << message.toStdString();
        EXPECT_GT(message.size(), step.size() + 2);
    }
    EXPECT_EQ(card.read(QStringLiteral("105.dat")), kOld);
    EXPECT_EQ(entries(card.dir()), QStringList({"105.dat"}));
}

// A writer's temporary file is held while it writes: the clean-up of another
// instance leaves it, and removes one nobody holds.
TEST_F(WindowsCard, OnlyTemporariesNobodyHoldsAreRemoved)
{
    const QString stray = QStringLiteral("~cw.pb.dat.0badcafe.tmp");
    card.write(stray, "cut short");
    CardWriter writer(file());
    ASSERT_EQ(writer.open(), std::nullopt);
    const auto isPb = [](const QString &target) { return target == QStringLiteral("pb.dat"); };
    EXPECT_EQ(removeUnheldTemporaries(card.dir(), isPb), 1);
    const QStringList left = entries(card.dir());
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(CardWriter::temporaryTarget(left[0]), QStringLiteral("pb.dat"));
    EXPECT_NE(left[0], stray);
    ASSERT_EQ(writer.write(kNew), std::nullopt);
    ASSERT_EQ(writer.commit(), std::nullopt);
    EXPECT_EQ(entries(card.dir()), QStringList({"pb.dat"}));
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kNew);
}

// A writer given up removes its temporary file and leaves the target.
TEST_F(WindowsCard, AbandonedSaveLeavesNothing)
{
    card.write(QStringLiteral("pb.dat"), kOld);
    {
        CardWriter writer(file());
        ASSERT_EQ(writer.open(), std::nullopt);
        ASSERT_EQ(writer.write(kNew), std::nullopt);
        ASSERT_EQ(writer.finish(), std::nullopt);
    }
    EXPECT_EQ(entries(card.dir()), QStringList({"pb.dat"}));
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kOld);
}

// Folders past the old 260-character limit, and Cyrillic names, save and
// read like any other.
TEST(WindowsPaths, LongAndCyrillicPathsSaveAndRead)
{
    QTemporaryDir parent;
    QString deep = parent.path() + QStringLiteral("/Карта 2024");
    while (deep.size() < 300)
        deep += QStringLiteral("/папка с длинным именем");
    ASSERT_TRUE(QDir().mkpath(deep));
    const CardPath file(deep + QStringLiteral("/журнал.csv"));
    EXPECT_EQ(tryReplaceFile(file, kOld), std::nullopt);
    EXPECT_EQ(tryReplaceFile(file, kNew), std::nullopt);
    const std::optional<FileHead> head = readRegularFileHead(file, 64);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->bytes, kNew);
    QFile opened;
    EXPECT_EQ(openRegularFile(opened, file), std::nullopt);
    EXPECT_EQ(opened.readAll(), kNew);
}

// What is no file is not read as one: folders and the console's and null
// device's names.
TEST(WindowsPaths, FoldersAndDevicesAreNotRegularFiles)
{
    QTemporaryDir folder;
    QFile file;
    EXPECT_EQ(openRegularFile(file, CardPath(folder.path())), CardText::tr(kNotRegularFile));
    for (const char *device : {"CON", "NUL", "COM1", "con.wav"}) {
        SCOPED_TRACE(device);
        const CardPath path(folder.filePath(QString::fromLatin1(device)));
        EXPECT_NE(openRegularFile(file, path), std::nullopt);
        EXPECT_FALSE(readRegularFileHead(path, 16).has_value());
        EXPECT_FALSE(path.isFile());
    }
}

// Another card put where the opened one was: a save is refused and writes
// nothing on it.
TEST(WindowsCardIdentity, AnotherFolderInThePlaceOfTheCardIsNotWritten)
{
    QTemporaryDir parent;
    TempCard card(parent.path());
    card.write(QStringLiteral("ggs.dat"), kOld);
    card.reopen();
    ASSERT_TRUE(QDir().rename(card.dir(), parent.filePath(QStringLiteral("first"))));
    ASSERT_TRUE(QDir().mkdir(card.dir()));
    card.write(QStringLiteral("ggs.dat"), "other card\r\n");
    const QString message = errorOf([&] { replaceFile(card.file(QStringLiteral("ggs.dat")), kNew); });
    EXPECT_TRUE(message.contains(QStringLiteral("Не найдена папка карты"))) << message.toStdString();
    EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), QByteArray("other card\r\n"));
}

// The program's own saves leave the card the one opened; a configuration
// file another program changed meanwhile is not written over.
TEST(WindowsCardIdentity, OwnSavesKeepTheCardOthersAreNamed)
{
    TempCard card;
    card.write(QStringLiteral("ggs.dat"), kOld);
    for (const char *name : {"ggs.dat", "naimen.dat", "ggs.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(replaceFile(card.file(QString::fromLatin1(name)), kNew + name));
        EXPECT_TRUE(card.card().isSame());
    }
    QFile other(card.path(QStringLiteral("naimen.dat")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    other.write("changed elsewhere\r\n");
    other.close();
    const QString message = errorOf([&] { replaceFile(card.file(QStringLiteral("naimen.dat")), kNew); });
    EXPECT_TRUE(message.contains(QStringLiteral("изменён другой программой"))) << message.toStdString();
    EXPECT_EQ(card.read(QStringLiteral("naimen.dat")), QByteArray("changed elsewhere\r\n"));
}

} // namespace
