// SPDX-License-Identifier: GPL-3.0-or-later
#include "carddir.h"
#include "cardtesthelpers.h"
#include "fileops.h"
#include "savefile.h"
#include "tempcard.h"
#include "withoutroot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A save goes to the card that was opened. Another card in the same place can
// bring the same folder (the same device and inode of a mount point, a FAT
// card under FUSE without a volume serial): its configuration files tell it.
namespace {

const QByteArray kOpened = "opened card\r\n";
const QByteArray kOther = "the other card, longer\r\n";
const QByteArray kSaved = "saved\r\n";

// Writes behind the program's back, as another card or program would.
void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The calls of the writer, with something done to the card just before it
// opens the card's folder: after the check, before the folder is opened.
class SwapBeforeFolderOpen : public FileOps
{
public:
    explicit SwapBeforeFolderOpen(std::function<void()> swap) : m_swap(std::move(swap)) {}
    int openAt(int folder, const char *name, int flags, mode_t mode) override
    {
        if ((flags & O_DIRECTORY) && m_swap)
            std::exchange(m_swap, nullptr)();
        return FileOps::openAt(folder, name, flags, mode);
    }

private:
    std::function<void()> m_swap;
    Scope m_scope{*this};
};

const char *const kCatalogues[] = {"naimen.dat", "ggs.dat", "dvx.dat"};

// Writes the catalogues into folder with bytes as their contents.
void fillCard(const QString &folder, const QByteArray &bytes)
{
    for (const char *name : kCatalogues)
        overwrite(folder + QString::fromLatin1(name), bytes);
}

class CardIdentityTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fillCard(card.dir(), kOpened);
        setCardDir(card.dir());
    }
    QString ggs() const { return card.path(QStringLiteral("ggs.dat")); }

    QTemporaryDir parent;
    TempCard card{parent.path()};
};

// Each way another card takes the opened one's place is refused, the files
// there kept as they are.
TEST(CardIdentity, AnotherCardInTheSamePlaceIsNotWritten)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &card, const QString &parent)> swap;
        const char *message;
    };
    const Case cases[] = {
        {"same folder, other files", [](const QString &card, const QString &) { fillCard(card, kOther); },
         "сменилась после открытия"},
        {"a catalogue gone", [](const QString &card, const QString &) { QFile::remove(card + "dvx.dat"); },
         "сменилась после открытия"},
        {"other folder, other files",
         [](const QString &card, const QString &parent) {
             QDir().rename(card, parent + QStringLiteral("/first"));
             QDir().mkdir(card);
             fillCard(card, kOther);
         },
         "Не найдена папка карты"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir parent;
        TempCard card(parent.path());
        fillCard(card.dir(), kOpened);
        setCardDir(card.dir());
        test.swap(card.dir(), parent.path());
        const QByteArray before = card.read(QStringLiteral("ggs.dat"));
        const QString message = errorOf([&] { replaceFile(card.path(QStringLiteral("ggs.dat")), kSaved); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(test.message))) << message.toStdString();
        EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), before);
    }
}

// The folder swapped for another between the check and its opening: the
// folder the writer opened is compared, not only its path.
TEST_F(CardIdentityTest, FolderSwappedAfterTheCheckIsNotWritten)
{
    const QString moved = parent.filePath(QStringLiteral("first"));
    SwapBeforeFolderOpen ops([&] {
        QDir().rename(card.dir(), moved);
        QDir().mkdir(card.dir());
        for (const char *name : kCatalogues)
            QFile::copy(moved + u'/' + QString::fromLatin1(name), card.path(QString::fromLatin1(name)));
    });
    EXPECT_EQ(errorOf([&] { replaceFile(ggs(), kSaved); }),
              QStringLiteral("Не удалось сохранить файл \"%1\": Не найдена папка карты \"%2\"").arg(ggs(), card.dir()));
    EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), kOpened);
    QFile first(moved + QStringLiteral("/ggs.dat"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), kOpened);
}

// The program's own saves, of every configuration file and of one that was
// missing, leave the card the one opened.
TEST_F(CardIdentityTest, OwnSavesKeepTheCard)
{
    for (const char *name : {"ggs.dat", "naimen.dat", "pb.dat", "ggs.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(replaceFile(card.path(QString::fromLatin1(name)), kSaved + name));
        EXPECT_TRUE(cardDirIsSame());
    }
}

// A folder that cannot be looked at says why, not that it is missing.
TEST_F(CardIdentityTest, UnreadableFolderGivesTheSystemsReason)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the test opens the card to another user, which takes root";
    QFile::setPermissions(parent.path(), QFile::permissions(parent.path()) | QFile::ExeOther);
    ASSERT_EQ(chmod(QFile::encodeName(card.dir()).constData(), 0777), 0);
    {
        WithoutRoot user;
        setCardDir(card.dir());
    }
    ASSERT_EQ(chmod(QFile::encodeName(card.dir()).constData(), 0), 0);
    WithoutRoot user;
    EXPECT_EQ(errorOf([] { checkCardDir(); }),
              QStringLiteral("Не удалось прочитать папку карты \"%1\": %2").arg(card.dir(), qt_error_string(EACCES)));
}

} // namespace
