// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/cardlines.h"
#include "card/concentratorfile.h"
#include "card/generalsettings.h"
#include "card/linereader.h"
#include "cardtesthelpers.h"
#include "tempcard.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Card contents no telephone writes: FIFOs, sockets, folders and links where
// a file should be. Nothing hangs and nothing outside the card is read: each
// counts as missing and reads as an unreadable file with its reason.
namespace {

// Runs the same checks over a table of entry makers, each paired with the reason its entry must be
// refused for. The fixture sets up a card and a separate folder outside it, and a test then makes
// the entry in the card under the name a reader will ask for. The low-level readers must fail with
// path and reason, while the settings and concentrator loaders must carry on with defaults or
// NoFile. The outside file holds 3 and 2 against the defaults 2 and 1, so a link that was followed
// would show in the values.
void makeSocket(const QString &path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // sun_path is a short fixed array and qstrcpy checks no bounds. The comparison is strict
    // because the terminating NUL needs a place too.
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    qstrcpy(address.sun_path, name.constData());
    // bind() is what creates the entry in the file system; closing the descriptor afterwards does
    // not remove it, so the socket stays in the card for the test.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    close(fd);
}

struct Hostile
{
    const char *what;
    // Creates the entry at path. outsideFile matters only to the link that leaves the card; the
    // other makers ignore it.
    std::function<void(const QString &path, const QString &outsideFile)> make;
    // The tail of the expected error message, after the path.
    QString reason;
};

// Opening a FIFO without a writer would block and /dev/zero never ends, so these rows would hang a
// reader that opened first and checked later. The dangling link takes its reason from the system's
// own ENOENT text.
const Hostile kHostile[] = {
    {"FIFO", [](const QString &path, const QString &) { mkfifo(QFile::encodeName(path).constData(), 0600); },
     QStringLiteral("это не обычный файл")},
    {"socket", [](const QString &path, const QString &) { makeSocket(path); }, QStringLiteral("это не обычный файл")},
    {"folder", [](const QString &path, const QString &) { QDir().mkdir(path); }, QStringLiteral("это не обычный файл")},
    {"link out of the card", [](const QString &path, const QString &outside) { QFile::link(outside, path); },
     QStringLiteral("файл лежит вне папки карты")},
    {"link to a device", [](const QString &path, const QString &) { QFile::link(QStringLiteral("/dev/zero"), path); },
     QStringLiteral("это не обычный файл")}, // refused before it is opened
    {"dangling link", [](const QString &path, const QString &) { QFile::link(QStringLiteral("nowhere"), path); },
     qt_error_string(ENOENT)},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Hostile.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Hostile &hostile, std::ostream *os)
{
    *os << hostile.what;
}

class HostileCard : public testing::TestWithParam<Hostile>
{
protected:
    void SetUp() override
    {
        QFile file(outside.filePath(QStringLiteral("secret.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Valid pb.dat content, so that reading it by mistake would succeed and give away its
        // values.
        file.write("3\r\n2\r\n");
    }
    // Makes the hostile entry under name and gives its path.
    QString make(const char *name) const
    {
        const QString path = card.path(QLatin1String(name));
        GetParam().make(path, outside.filePath(QStringLiteral("secret.dat")));
        return path;
    }
    QString unreadable(const QString &path) const
    {
        // Both arguments go into one arg() call, which fills them in a single pass, so a "%2"
        // inside the path would not be taken for a place marker.
        return QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(path, GetParam().reason);
    }

    QTemporaryDir outside;
    TempCard card;
};

TEST_P(HostileCard, CountsAsMissingAndReadsAsUnreadable)
{
    // The path object is taken before the entry exists, so the check has to happen when the file
    // is used and not when the path is handed out.
    const CardPath file = card.file(QStringLiteral("102.dat"));
    const QString path = make("102.dat");
    EXPECT_FALSE(file.isFile());
    EXPECT_EQ(errorOf([&] { loadBytes(file); }), unreadable(path));
    EXPECT_EQ(errorOf([&] { readLines(file); }), unreadable(path));
    // Nothing is read here: the constructor itself must report the failure.
    EXPECT_EQ(errorOf([&] { LineReader reader(file); }), unreadable(path));
}

TEST_P(HostileCard, SettingsAndConcentratorsTakeItForMissing)
{
    make("pb.dat");
    const GeneralSettings settings = GeneralSettings::read(card.file(QStringLiteral("pb.dat")));
    EXPECT_EQ(settings.sensitivity(), 2); // the defaults, not the outside file's 3 and 2
    EXPECT_EQ(settings.returnToNormal(), 1);

    make("102.dat");
    ConcentratorSettings state;
    EXPECT_EQ(loadConcentrator(card.card(), QStringLiteral("2"), {}, {}, {}, state), ConcentratorLoadResult::NoFile);
}

// googletest allows only letters, digits and underscores in these names, so the blanks are
// removed: "link to a device" becomes "linktoadevice".
INSTANTIATE_TEST_SUITE_P(Entries, HostileCard, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<Hostile> &test) {
                             QString name = QString::fromLatin1(test.param.what);
                             name.remove(u' ');
                             return name.toStdString();
                         });

// A link that stays in the card is an ordinary card file.
TEST(HostileCard, LinkWithinTheCardReadsAsItsTarget)
{
    TempCard card;
    QDir(card.dir()).mkdir(QStringLiteral("conf"));
    card.write(QStringLiteral("conf/pb.dat"), "4\r\n2\r\n");
    // The target is relative and resolves from the folder of the link, which is the card folder,
    // and so leads to conf/pb.dat.
    ASSERT_TRUE(QFile::link(QStringLiteral("conf/pb.dat"), card.path(QStringLiteral("pb.dat"))));
    EXPECT_TRUE(card.file(QStringLiteral("pb.dat")).isFile());
    // 4 differs from the default 2, so the value can only have come from the target.
    EXPECT_EQ(GeneralSettings::read(card.file(QStringLiteral("pb.dat"))).sensitivity(), 4);
}

} // namespace
