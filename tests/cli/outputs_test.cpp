// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardfolder.h"
#include "programrun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMSecs = 60000;
constexpr int kKilled = -1; // the status of a program ended by a signal

struct ShellRun
{
    int status = kKilled;
    QString err;
};

// The program run by sh after the shell commands in setup, which give its
// standard output: a closed descriptor, /dev/full, a pipe nobody reads.
// QProcess cannot hand a child such outputs.
ShellRun runAfter(const QString &setup, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), setup + QStringLiteral("; exec \"$0\" \"$@\""),
                                                       QStringLiteral(MIRTAN_PROGRAM)}
                                               + arguments);
    if (!shell.waitForFinished(kTimeoutMSecs)) {
        ADD_FAILURE() << "the program did not end";
        return {};
    }
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    return {shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : kKilled, err};
}

struct Case
{
    const char *setup; // "{dir}" stands for a scratch folder beside the card
    QStringList arguments; // "{card}" for the card folder, "{dir}" as in setup
    int status;
    const char *message; // the start of standard error; empty: nothing said
};

// The demo card in a scratch folder, checked unchanged after every run.
class OutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("card")));
        copyDemoCard(card());
        original = folderSnapshot(card());
    }

    QString card() const { return scratch.filePath(QStringLiteral("card")); }

    QString expanded(QString text) const
    {
        return text.replace(QStringLiteral("{card}"), card()).replace(QStringLiteral("{dir}"), scratch.path());
    }

    void expectCases(const std::vector<Case> &cases) const
    {
        for (const Case &c : cases) {
            QStringList arguments = c.arguments;
            for (QString &argument : arguments)
                argument = expanded(argument);
            const QString setup = expanded(QString::fromUtf8(c.setup));
            SCOPED_TRACE((setup + u' ' + arguments.join(u' ')).toStdString());
            const ShellRun run = runAfter(setup, arguments);
            EXPECT_EQ(run.status, c.status);
            const QString message = QString::fromUtf8(c.message);
            if (message.isEmpty())
                EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            else // the sentence, then the system's reason
                EXPECT_TRUE(run.err.startsWith(message) && run.err.size() > message.size() + 1) << run.err.toStdString();
            EXPECT_EQ(folderSnapshot(card()), original) << "the card was written";
        }
    }

    QTemporaryDir scratch;
    QMap<QString, QByteArray> original;
};

// A pipe whose reader has gone before the program writes: a FIFO opened for
// reading and writing, then for writing alone, then its reading end closed.
const char *const kGoneReader = "rm -f {dir}/fifo; mkfifo {dir}/fifo; exec 4<>{dir}/fifo; exec >{dir}/fifo; exec 4<&-";

} // namespace

TEST_F(OutputTest, OutputThatDoesNotArriveIsNoSuccess)
{
    const char *notWritten = "Не удалось вывести результат: ";
    const std::string ignorePipe = std::string("trap '' PIPE; ") + kGoneReader;
    const std::string defaultPipe = std::string("trap - PIPE; ") + kGoneReader;
    expectCases({
        {"exec >/dev/full", {"events", "{card}"}, 2, notWritten},
        {"exec >/dev/full", {"check", "{card}"}, 2, notWritten},
        {"exec >/dev/full", {"--help"}, 2, notWritten},
        {"exec >&-", {"calls", "{card}"}, 2, notWritten},
        {"exec >&-", {"check", "{card}"}, 2, notWritten},
        {"exec >&-", {"--version"}, 2, notWritten},
        // Nothing goes to standard output: its state does not matter.
        {"exec >&-", {"events", "{card}", "-o", "{dir}/events.csv"}, 0, ""},
        // A reader that stopped reading (as "| head" does) is told nothing.
        {ignorePipe.c_str(), {"events", "{card}"}, 2, ""},
        {defaultPipe.c_str(), {"events", "{card}"}, kKilled, ""},
    });
}

TEST_F(OutputTest, OutputIntoTheCardIsRefused)
{
    const char *refused = "Файл «";
    expectCases({
        {":", {"events", "{card}", "-o", "{card}/26-12-10.log"}, 2, refused},
        {":", {"calls", "{card}", "--output", "{card}/calls.csv"}, 2, refused},
        {":", {"events", "{card}", "-o", "{card}/REC/events.csv"}, 2, refused},
        {":", {"events", "{card}", "-o", "{card}"}, 2, refused},
        {"cd {card}", {"events", "{card}", "-o", "pb.dat"}, 2, refused},
        // Other spellings of the card, found by the real paths.
        {"ln -s {card} {dir}/sd", {"events", "{dir}/sd", "-o", "{card}/naimen.dat"}, 2, refused},
        {"ln -s {card} {dir}/sd2", {"events", "{card}", "-o", "{dir}/sd2/naimen.dat"}, 2, refused},
        {"ln -s {card}/ggs.dat {dir}/ggs.csv", {"calls", "{card}", "-o", "{dir}/ggs.csv"}, 2, refused},
        {":", {"events", "{card}", "-o", "{dir}/events.csv"}, 0, ""},
    });
}

TEST_F(OutputTest, DevicesAreWrittenInPlace)
{
    expectCases({
        {":", {"events", "{card}", "-o", "/dev/null"}, 0, ""},
        {":", {"calls", "{card}", "-o", "/dev/full"}, 2, "Не удалось сохранить файл \"/dev/full\": "},
    });
    // Standard output here is a pipe.
    const QStringList calls{QStringLiteral("calls"), card(), QStringLiteral("--from"), QStringLiteral("2026-12-11"),
                            QStringLiteral("--to"), QStringLiteral("2026-12-12")};
    const ProgramRun direct = runProgram(calls);
    const ProgramRun throughDevice = runProgram(calls + QStringList{QStringLiteral("-o"), QStringLiteral("/dev/stdout")});
    EXPECT_EQ(throughDevice.status, 0) << throughDevice.err.toStdString();
    EXPECT_EQ(throughDevice.out, direct.out);
    EXPECT_FALSE(direct.out.isEmpty());
    EXPECT_EQ(folderSnapshot(card()), original);
}
