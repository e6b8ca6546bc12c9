// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/cardchangederror.h"
#include "card/savefile.h"
#include "cardtesthelpers.h"
#include "faultyops.h"
#include "fileops.h"
#include "tempcard.h"
#include "withoutroot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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
        card.reopen();
    }
    CardPath ggs() const { return card.file(QStringLiteral("ggs.dat")); }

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
        card.reopen();
        test.swap(card.dir(), parent.path());
        const QByteArray before = card.read(QStringLiteral("ggs.dat"));
        const QString message = errorOf([&] { replaceFile(card.file(QStringLiteral("ggs.dat")), kSaved); });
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
              QStringLiteral("Не удалось сохранить файл \"%1\": Не найдена папка карты \"%2\"").arg(ggs().path(), card.dir()));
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
        EXPECT_NO_THROW(replaceFile(card.file(QString::fromLatin1(name)), kSaved + name));
        EXPECT_TRUE(card.card().isSame());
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
        card.reopen();
    }
    ASSERT_EQ(chmod(QFile::encodeName(card.dir()).constData(), 0), 0);
    WithoutRoot user;
    EXPECT_EQ(errorOf([&] { card.card().check(); }),
              QStringLiteral("Не удалось прочитать папку карты \"%1\": %2").arg(card.dir(), qt_error_string(EACCES)));
}

// Two cards that differ in one byte of one catalogue, with the same sizes
// and times (cards written by one tool at one time): a card swapped for the
// other at the same mount point takes no save, even a concentrator copy
// that touches no catalogue.
TEST_F(CardIdentityTest, CardDifferingInOneByteIsAnotherCard)
{
    card.write(QStringLiteral("pb.dat"), "3\r\n1\r\n");
    card.write(QStringLiteral("103.dat"), kOpened);
    const QString pb = card.path(QStringLiteral("pb.dat"));
    const QDateTime time = QFileInfo(pb).lastModified();
    overwrite(pb, "4\r\n1\r\n");
    QFile file(pb);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();

    const QString copy = card.path(QStringLiteral("104.dat"));
    EXPECT_TRUE(errorOf([&] { card.card().checkForWriting(); }).contains(QStringLiteral("сменилась после открытия")));
    EXPECT_TRUE(tryCopyFile(card.file(QStringLiteral("103.dat")), card.file(QStringLiteral("104.dat"))).value_or(QString()).contains(
        QStringLiteral("\"pb.dat\"")));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(card.card().isSame());
}

// A card whose FAT volume serial tells it from any other.
class WithVolumeSerial : public FileOps
{
public:
    std::optional<quint32> volumeSerial(int) override { return 0x1234abcd; }

private:
    Scope m_scope{*this};
};

// Another program (or another window) saves a catalogue: a save over it is
// refused and names it, nothing is overwritten, and once the user takes the
// file as it is now, saves go on. A card known by its serial saves its other
// files as usual meanwhile; one without a serial cannot tell the change from
// another card, and takes no save until then.
TEST_F(CardIdentityTest, FileChangedElsewhereIsNamedAndCanBeTakenAsItIsNow)
{
    const QByteArray kElsewhere = "saved by another program\r\n";
    struct Case
    {
        bool serial;
        const char *saved;
        bool refused;
    };
    const Case cases[] = {
        {false, "ggs.dat", true}, {false, "103.dat", true}, {false, "pb.dat", true},
        {true, "ggs.dat", true},  {true, "103.dat", false}, {true, "pb.dat", false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1, serial %2").arg(QString::fromLatin1(test.saved)).arg(test.serial).toStdString());
        std::optional<WithVolumeSerial> serial;
        if (test.serial)
            serial.emplace();
        fillCard(card.dir(), kOpened);
        card.reopen();
        overwrite(ggs().path(), kElsewhere);
        const CardPath target = card.file(QString::fromLatin1(test.saved));
        const QByteArray before = card.read(QString::fromLatin1(test.saved));
        QStringList changed;
        try {
            replaceFile(target, kSaved);
        } catch (const CardChangedError &error) {
            changed = error.changedFiles();
            EXPECT_EQ(error.card().folder(), card.dir());
        }
        EXPECT_EQ(changed, test.refused ? QStringList{QStringLiteral("ggs.dat")} : QStringList{});
        if (test.refused) {
            EXPECT_EQ(card.read(QString::fromLatin1(test.saved)), before);
            EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), kElsewhere);
            card.card().acceptFiles(changed);
            EXPECT_NO_THROW(replaceFile(target, kSaved));
        }
        EXPECT_EQ(card.read(QString::fromLatin1(test.saved)), kSaved);
        EXPECT_NO_THROW(replaceFile(target, kSaved + "again"));
        EXPECT_TRUE(card.card().isSame());
        QFile::remove(card.path(QStringLiteral("103.dat")));
        QFile::remove(card.path(QStringLiteral("pb.dat")));
    }
}

// A catalogue that is a link within the card is followed by every save and
// every comparison alike: its first save does not make the card another.
TEST_F(CardIdentityTest, CatalogueThatIsALinkSavesAgainAndAgain)
{
    ASSERT_TRUE(QDir(card.dir()).mkdir(QStringLiteral("store")));
    const QString stored = card.path(QStringLiteral("store/pb.dat"));
    overwrite(stored, "3\r\n1\r\n");
    ASSERT_TRUE(QFile::link(stored, card.path(QStringLiteral("pb.dat"))));
    card.reopen();
    for (const QByteArray &bytes : {QByteArray("4\r\n1\r\n"), QByteArray("5\r\n2\r\n")}) {
        EXPECT_NO_THROW(replaceFile(card.file(QStringLiteral("pb.dat")), bytes));
        EXPECT_TRUE(card.card().isSame());
        EXPECT_EQ(card.read(QStringLiteral("store/pb.dat")), bytes);
    }
}

// A save whose confirmation after the rename fails has still put the file
// there: the card stays the one opened and the next save goes through.
TEST_F(CardIdentityTest, SaveNotConfirmedKeepsTheCard)
{
    {
        FaultyOps faulty(1, EIO, "sync");
        EXPECT_TRUE(errorOf([&] { replaceFile(ggs(), kSaved); }).contains(QStringLiteral("не подтвердил")));
    }
    EXPECT_TRUE(card.card().isSame());
    EXPECT_NO_THROW(replaceFile(ggs(), kSaved + "again"));
}

} // namespace
