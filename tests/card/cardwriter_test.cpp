// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/cardopen.h"
#include "card/savefile.h"
#include "cardfolder.h"
#include "cardtesthelpers.h"
#include "cardwriter.h"
#include "faultyops.h"
#include "tempcard.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// How the one writer of every file behaves where the system does not help:
// short writes, a save killed half-way, links and odd files where the target
// should be, and saves that go outside the card.
namespace {

const QByteArray kOld = "old\r\n";
const QByteArray kNew = QByteArray(70000, 'n'); // more than one piece for a trickling system

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

// A system that takes at most seven bytes a call and interrupts every third.
class Trickle : public FileOps
{
public:
    ssize_t write(int fd, const void *data, size_t size) override
    {
        if (++m_calls % 3 == 1) {
            errno = EINTR;
            return -1;
        }
        return FileOps::write(fd, data, std::min<size_t>(size, 7));
    }

private:
    int m_calls = 0;
    Scope m_scope{*this};
};

} // namespace

TEST(CardWriter, TemporaryFileLiesBesideTheTargetNamedAsOurs)
{
    TempCard card;
    card.write(QStringLiteral("pb.dat"), kOld);
    FaultyOps faulty(1, EIO, "syncData");
    QStringList during;
    faulty.onFail = [&] { during = folderEntries(card.dir()); };
    EXPECT_TRUE(tryReplaceFile(card.file(QStringLiteral("pb.dat")), kNew));
    ASSERT_EQ(during.size(), 2);
    EXPECT_EQ(during[0], QStringLiteral("pb.dat"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^~cw\\.pb\\.dat\\.[0-9a-f]{8}\\.tmp$")).match(during[1]).hasMatch())
        << during[1].toStdString();
    EXPECT_EQ(CardWriter::temporaryTarget(during[1]), QStringLiteral("pb.dat"));
    EXPECT_EQ(folderEntries(card.dir()), QStringList({"pb.dat"}));
}

TEST(CardWriter, ShortAndInterruptedWritesAreCarriedOnToTheLastByte)
{
    TempCard card;
    Trickle trickle;
    EXPECT_EQ(tryReplaceFile(card.file(QStringLiteral("pb.dat")), kNew), std::nullopt);
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kNew);
}

// A name at the limit of one file name still leaves room for the temporary's.
TEST(CardWriter, LongestTargetNameStillGetsATemporaryFile)
{
    QTemporaryDir host;
    const QString name = QString(120, u'ж') + QStringLiteral(".csv"); // 244 of the 255 bytes in UTF-8
    const QString target = host.filePath(name);
    EXPECT_EQ(tryReplaceFile(CardPath(target), kNew), std::nullopt);
    EXPECT_EQ(folderEntries(host.path()), QStringList({name}));
}

// Killed at any of its system calls, a save leaves the old file or the new
// one, never a part of it; the next opening of the card clears what it left.
TEST(CardWriter, SaveKilledAtAnyCallLeavesOldOrNewAndTheNextOpenClearsUp)
{
    TempCard card;
    card.write(QStringLiteral("naimen.dat"), kOld);
    card.write(QStringLiteral("dvx.dat"), kOld);
    const QStringList files{"dvx.dat", "ggs.dat", "naimen.dat"};
    const CardPath target = card.file(QStringLiteral("ggs.dat"));
    qsizetype calls = 0;
    {
        FaultyOps clean;
        replaceFile(target, kNew);
        calls = clean.calls().size();
    }
    ASSERT_GT(calls, 5);
    int killedWithTemporary = 0;
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        card.write(QStringLiteral("ggs.dat"), kOld);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyOps killer(n);
            killer.onFail = [] { raise(SIGKILL); };
            tryReplaceFile(target, kNew);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const QByteArray left = card.read(QStringLiteral("ggs.dat"));
        EXPECT_TRUE(left == kOld || left == kNew) << left.size();
        killedWithTemporary += folderEntries(card.dir()).size() > files.size();
        openCard(card.dir());
        EXPECT_EQ(folderEntries(card.dir()), files);
    }
    EXPECT_GT(killedWithTemporary, 0);
}

namespace {

// What lies in the card folder under one name when the card is opened.
enum class Entry { File, HeldBySave, HardLinkToGgs, Folder, LinkOut, Fifo };

struct CardEntry
{
    const char *name;
    Entry kind;
    bool removed;
};

// Only what a save of one of the card's own files left is debris; a user's
// copies and whatever else is there are theirs.
const CardEntry kCardEntries[] = {
    {"~cw.naimen.dat.0123abcd.tmp", Entry::File, true},
    {"~cw.102.dat.ffffffff.tmp", Entry::File, true},
    {"~cw.NAIMEN.DAT.00000000.tmp", Entry::File, true}, // the card spells its files in capitals
    {"~cw.ggs.dat.89abcdef.tmp", Entry::HeldBySave, false},
    {"naimen.dat.backup", Entry::File, false},
    {"ggs.dat.before", Entry::File, false},
    {"103.dat.oldold", Entry::File, false},
    {"ggs.dat.AbCdEf", Entry::File, false},
    {"NAIMEN.DAT.qwerty", Entry::File, false},
    {"ggs.dat.hardln", Entry::HardLinkToGgs, false},
    {"~cw.notacardfile.txt.0123abcd.tmp", Entry::File, false},
    {"~cw.export.csv.00000000.tmp", Entry::File, false},
    {"~cw.1x5.dat.0123abcd.tmp", Entry::File, false},
    {"~cw.ggs.dat.0123ABCD.tmp", Entry::File, false},
    {"~cw.ggs.dat.tmp", Entry::File, false},
    {"x~cw.ggs.dat.0123abcd.tmp", Entry::File, false},
    {"~cw.dvx.dat.0123abcd.tmp", Entry::Folder, false},
    {"~cw.pb.dat.0123abcd.tmp", Entry::LinkOut, false},
    {"~cw.105.dat.0123abcd.tmp", Entry::Fifo, false},
};

// The card's catalogues, which make a folder a card.
void writeCatalogues(const TempCard &card)
{
    for (const char *name : {"naimen.dat", "ggs.dat", "dvx.dat"})
        card.write(QLatin1String(name), kOld);
}

} // namespace

TEST(openCard, RemovesOnlyWhatSavesOfCardFilesLeft)
{
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("keep.dat"));
    QFile(outsideFile).open(QIODevice::WriteOnly);
    TempCard card;
    writeCatalogues(card);
    QStringList expected = folderEntries(card.dir());
    std::vector<std::unique_ptr<QFile>> held;
    for (const CardEntry &entry : kCardEntries) {
        const QString name = QLatin1String(entry.name);
        const QByteArray path = QFile::encodeName(card.path(name));
        switch (entry.kind) {
        case Entry::File:
            card.write(name, kOld);
            break;
        case Entry::HeldBySave:
            card.write(name, kOld);
            held.push_back(std::make_unique<QFile>(card.path(name)));
            ASSERT_TRUE(held.back()->open(QIODevice::ReadWrite));
            ASSERT_EQ(flock(held.back()->handle(), LOCK_EX), 0);
            break;
        case Entry::HardLinkToGgs:
            ASSERT_EQ(link(QFile::encodeName(card.path(QStringLiteral("ggs.dat"))).constData(), path.constData()), 0);
            break;
        case Entry::Folder:
            ASSERT_TRUE(QDir(card.dir()).mkdir(name));
            break;
        case Entry::LinkOut:
            ASSERT_TRUE(QFile::link(outsideFile, card.path(name)));
            break;
        case Entry::Fifo:
            ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
            break;
        }
        if (!entry.removed)
            expected << name;
    }
    expected.sort();

    // as the start-up passes it, without the last "/"
    EXPECT_EQ(openCard(QDir(card.dir()).absolutePath()).folder(), card.dir());
    QStringList left = folderEntries(card.dir());
    left.sort();
    EXPECT_EQ(left.join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), kOld);
    EXPECT_TRUE(QFileInfo::exists(outsideFile));
}

// Another instance opening the card between a save's last write and its
// rename leaves that save's temporary file alone, and the save completes.
TEST(openCard, LeavesTheTemporaryOfASaveAboutToRename)
{
    TempCard card;
    writeCatalogues(card);
    CardWriter writer(card.file(QStringLiteral("ggs.dat")));
    ASSERT_EQ(writer.open(), std::nullopt);
    ASSERT_EQ(writer.write(kNew), std::nullopt);
    ASSERT_EQ(writer.finish(), std::nullopt);
    openCard(card.dir());
    EXPECT_EQ(writer.commit(), std::nullopt);
    EXPECT_EQ(card.read(QStringLiteral("ggs.dat")), kNew);
}

// Until the folder proves to be a card, nothing in it is removed.
TEST(openCard, LeavesAFolderWithoutCataloguesAlone)
{
    TempCard card;
    card.write(QStringLiteral("ggs.dat"), kOld);
    card.write(QStringLiteral("~cw.ggs.dat.0123abcd.tmp"), kOld);
    const QStringList before = folderEntries(card.dir());
    openCard(card.dir());
    EXPECT_EQ(folderEntries(card.dir()), before);
}

// A target that is a link is followed while it stays in the card, and
// refused when it or its folder leads out; the outside is never touched.
TEST(CardWriter, LinksAreFollowedOnlyWithinTheCard)
{
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("pb.dat"));
    QFile file(outsideFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kOld) == kOld.size());
    file.close();
    TempCard card;
    ASSERT_TRUE(QFile::link(outsideFile, card.path(QStringLiteral("pb.dat"))));
    ASSERT_TRUE(QFile::link(outside.path(), card.path(QStringLiteral("REC"))));
    card.write(QStringLiteral("real.dat"), kOld);
    ASSERT_TRUE(QFile::link(QStringLiteral("real.dat"), card.path(QStringLiteral("ggs.dat"))));

    for (const char *name : {"pb.dat", "REC/x.wav"}) {
        const QString path = card.path(QLatin1String(name));
        EXPECT_EQ(errorOf([&] { replaceFile(card.card().place(path), kNew); }),
                  QStringLiteral("Не удалось сохранить файл \"%1\": файл лежит вне папки карты").arg(path));
    }
    EXPECT_EQ(folderEntries(outside.path()), QStringList({"pb.dat"}));
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kOld);

    replaceFile(card.file(QStringLiteral("ggs.dat")), kNew);
    EXPECT_TRUE(isLink(card.path(QStringLiteral("ggs.dat"))));
    EXPECT_EQ(card.read(QStringLiteral("real.dat")), kNew);
}

TEST(CardWriter, TargetThatIsNoRegularFileIsRefusedUnopened)
{
    TempCard card;
    const QString path = card.path(QStringLiteral("pb.dat"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(errorOf([&] { replaceFile(card.card().place(path), kNew); }),
              QStringLiteral("Не удалось сохранить файл \"%1\": это не обычный файл").arg(path));
    struct stat info = {};
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(folderEntries(card.dir()), QStringList({"pb.dat"}));
}

// A file the user may not write is refused with the system's reason, and one
// with no write bit at all (FAT's read-only attribute) even to root; the file
// stays as it was and nothing is left beside it.
TEST(CardWriter, ReadOnlyTargetIsRefusedNotReplaced)
{
    constexpr uid_t kNobody = 65534; // whom WithoutRoot makes the test
    QTemporaryDir parent;
    QFile::setPermissions(parent.path(), QFile::permissions(parent.path()) | QFile::ReadGroup | QFile::ExeGroup
                                             | QFile::ReadOther | QFile::ExeOther);
    TempCard card(parent.path());
    ASSERT_EQ(chmod(QFile::encodeName(card.dir()).constData(), 0777), 0); // only the file refuses
    const QString path = card.path(QStringLiteral("pb.dat"));
    const QByteArray file = QFile::encodeName(path);
    struct Case
    {
        mode_t mode;
        bool asUser; // else as whoever runs the test, root in CI
        QString reason;
    };
    const Case cases[] = {
        {0444, false, QStringLiteral("файл только для чтения")},
        {0444, true, QStringLiteral("файл только для чтения")},
        {0464, true, QStringLiteral("проверка файла: ") + qt_error_string(EACCES)}, // the owner may only read
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(test.mode, 0, 8).arg(test.asUser).toStdString());
        QFile::remove(path);
        card.write(QStringLiteral("pb.dat"), kOld);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(file.constData(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod(file.constData(), test.mode), 0);
        std::optional<WithoutRoot> user;
        if (test.asUser)
            user.emplace();
        EXPECT_EQ(errorOf([&] { replaceFile(card.card().place(path), kNew); }),
                  QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(path, test.reason));
        user.reset();
        EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kOld);
        EXPECT_EQ(folderEntries(card.dir()), QStringList({"pb.dat"}));
        struct stat info = {};
        ASSERT_EQ(stat(file.constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, test.mode);
    }
}

// A saved file keeps the replaced one's mode, owner and group; a user who
// may not give it away keeps what is theirs to keep.
TEST(CardWriter, ReplacedFileKeepsModeOwnerAndGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files away takes root";
    constexpr uid_t kNobody = 65534; // whom WithoutRoot makes the test
    QTemporaryDir parent;
    QFile::setPermissions(parent.path(), QFile::permissions(parent.path()) | QFile::ReadGroup | QFile::ExeGroup
                                             | QFile::ReadOther | QFile::ExeOther);
    TempCard card(parent.path());
    ASSERT_EQ(chmod(QFile::encodeName(card.dir()).constData(), 0777), 0);
    const QString path = card.path(QStringLiteral("pb.dat"));
    const QByteArray file = QFile::encodeName(path);
    struct Case
    {
        mode_t mode;
        uid_t owner;
        gid_t group;
        bool asUser;   // else as root
        uid_t ownerAfter; // the user cannot give the file to root
    };
    const Case cases[] = {
        {0600, kNobody, kNobody, false, kNobody},
        {0640, 0, kNobody, false, 0},
        {0660, 0, 0, true, kNobody}, // the user's group stays root's
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 as user %2").arg(test.mode, 0, 8).arg(test.asUser).toStdString());
        QFile::remove(path);
        card.write(QStringLiteral("pb.dat"), kOld);
        ASSERT_EQ(chown(file.constData(), test.owner, test.group), 0);
        ASSERT_EQ(chmod(file.constData(), test.mode), 0);
        std::optional<WithoutRoot> user;
        if (test.asUser)
            user.emplace();
        EXPECT_EQ(tryReplaceFile(card.card().place(path), kNew), std::nullopt);
        user.reset();
        EXPECT_EQ(card.read(QStringLiteral("pb.dat")), kNew);
        struct stat info = {};
        ASSERT_EQ(stat(file.constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, test.mode);
        EXPECT_EQ(info.st_uid, test.ownerAfter);
        EXPECT_EQ(info.st_gid, test.group);
    }
}

// A file system that keeps no owners or modes, or will not let them change
// (FAT through FUSE, a mount for another user), answers every attempt alike.
class AccessRefused : public FileOps
{
public:
    explicit AccessRefused(int error) : m_error(error) {}
    int changeOwner(int, uid_t, gid_t) override { return refuse(); }
    int changeMode(int, mode_t) override { return refuse(); }

private:
    int refuse()
    {
        errno = m_error;
        return -1;
    }
    int m_error;
    Scope m_scope{*this};
};

// Keeping owner and mode is what may be kept: where the file system has
// none to keep, the save goes on; any other failure there keeps the old file.
TEST(CardWriter, OwnerAndModeAreKeptWhereTheFileSystemHasThem)
{
    struct Case
    {
        int error;
        bool saved;
    };
    const Case cases[] = {{EPERM, true}, {ENOSYS, true}, {EOPNOTSUPP, true}, {EIO, false}};
    TempCard card;
    const QString path = card.path(QStringLiteral("pb.dat"));
    for (const Case &test : cases) {
        SCOPED_TRACE(test.error);
        card.write(QStringLiteral("pb.dat"), kOld);
        AccessRefused refused(test.error);
        const FileFailure failure = tryReplaceFile(card.card().place(path), kNew);
        EXPECT_EQ(failure, test.saved ? FileFailure()
                                      : FileFailure(QStringLiteral("перенос прав доступа: ") + qt_error_string(test.error)));
        EXPECT_EQ(card.read(QStringLiteral("pb.dat")), test.saved ? kNew : kOld);
        EXPECT_EQ(folderEntries(card.dir()), QStringList({"pb.dat"}));
    }
}

// Exports go where the user chose: the card need not be there, and a failure
// is reported and keeps the old file as on the card.
TEST(CardWriter, ExportsOutsideTheCardNeedNoCard)
{
    QTemporaryDir host;
    const QString target = host.filePath(QStringLiteral("journal.csv"));
    TempCard card;
    ASSERT_TRUE(QDir(card.dir()).removeRecursively());
    EXPECT_EQ(tryReplaceFile(CardPath(target), kOld), std::nullopt);
    {
        FaultyOps full(1, ENOSPC, "write");
        EXPECT_EQ(tryReplaceFile(CardPath(target), kNew), QStringLiteral("запись: ") + qt_error_string(ENOSPC));
    }
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kOld);
    EXPECT_EQ(folderEntries(host.path()), QStringList({"journal.csv"}));
}
