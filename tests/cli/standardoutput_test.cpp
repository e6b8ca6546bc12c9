// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardfolder.h"
#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// How the journals and the card path pass between the program and the
// system: the same bytes through a pipe as into a file (on Windows neither a
// C run-time's text mode nor a console code page in between), and a card or
// output named in Cyrillic as the user typed it (on Windows the wide command
// line, not the ANSI code page's argv).

namespace {

const QString kFrom = QStringLiteral("2026-12-11");
const QString kTo = QStringLiteral("2026-12-12");

#ifdef Q_OS_WIN
const QString kNullDevice = QStringLiteral("NUL");
#else
const QString kNullDevice = QStringLiteral("/dev/null");
#endif

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class StandardOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("card")));
        copyDemoCard(card());
    }

    QString card() const { return scratch.filePath(QStringLiteral("card")); }

    QTemporaryDir scratch;
};

} // namespace

TEST_F(StandardOutputTest, TheJournalReachesAPipeAsItReachesAFile)
{
    const struct
    {
        const char *verb;
        const char *encoding;
    } cases[] = {{"calls", "cp1251"}, {"calls", "utf-8"}, {"events", "cp1251"}, {"events", "utf-8"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.encoding);
        const QStringList arguments{QLatin1String(c.verb), card(), QStringLiteral("--from"), kFrom,
                                    QStringLiteral("--to"), kTo, QStringLiteral("--encoding"), QLatin1String(c.encoding)};
        const ProgramRun piped = runProgram(arguments);
        EXPECT_EQ(piped.status, 0) << piped.err.toStdString();
        // Every line ends in the CSV's own CR LF, with no CR added before it.
        EXPECT_GT(piped.out.count("\r\n"), 2);
        EXPECT_EQ(piped.out.count("\r\n"), piped.out.count('\n'));
        EXPECT_EQ(piped.out.count("\r\n"), piped.out.count('\r'));
        // The calls' cells do not change with the time of the run, as an open event's duration does.
        if (QLatin1String(c.verb) != QLatin1String("calls"))
            continue;
        const QString csv = scratch.filePath(QStringLiteral("journal.csv"));
        const ProgramRun written = runProgram(arguments + QStringList{QStringLiteral("-o"), csv});
        EXPECT_EQ(written.status, 0) << written.err.toStdString();
        EXPECT_TRUE(written.out.isEmpty());
        EXPECT_EQ(fileBytes(csv), piped.out);
    }
}

TEST_F(StandardOutputTest, ACardAndAnOutputNamedInCyrillicAreTheOnesTyped)
{
    const QString cyrillicCard = scratch.filePath(QStringLiteral("Карта 2024"));
    ASSERT_TRUE(QDir().mkdir(cyrillicCard));
    copyDemoCard(cyrillicCard);
    const QStringList interval{QStringLiteral("--from"), kFrom, QStringLiteral("--to"), kTo};
    const ProgramRun plain = runProgram(QStringList{QStringLiteral("calls"), card()} + interval);
    const QString csv = scratch.filePath(QStringLiteral("журнал ПГС.csv"));
    const ProgramRun cyrillic =
        runProgram(QStringList{QStringLiteral("calls"), cyrillicCard, QStringLiteral("--output"), csv} + interval);
    EXPECT_EQ(cyrillic.status, 0) << cyrillic.err.toStdString();
    EXPECT_FALSE(plain.out.isEmpty());
    EXPECT_EQ(fileBytes(csv), plain.out);
}

TEST_F(StandardOutputTest, TheNullDeviceIsWrittenInPlace)
{
    const ProgramRun run = runProgram({QStringLiteral("calls"), card(), QStringLiteral("-o"), kNullDevice});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}
