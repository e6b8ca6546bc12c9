// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/cp1251.h"
#include "cardfolder.h"
#include "cli/localeencoder.h"
#include "journals/calljournal.h"
#include "journals/eventjournal.h"
#include "journals/journalcsv.h"
#include "journals/lognames.h"
#include "programrun.h"
#include "tempcard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the program on cards and compares its exit status, standard output and standard error with
// what is expected. Journals are compared with bytes that pageExport builds inside the test
// process, and messages pass through programText so that both sides are in one encoding. The
// statuses met here are 0 for a clean result, 1 for a result with warnings or skipped lines, and 2
// for a request that could not be carried out. Tests on the demo card share a fixture that
// compares the folder before and after, while others write small cards of their own.
QString utf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

// Text for people as the program writes it to a pipe: in the encoding of the
// locale, which the tests' process shares (UTF-8 here; on Windows the
// console's code page).
QByteArray programText(const QString &text)
{
    return LocaleEncoder::ofProcess().encode(text);
}

// A journal of first..last as the page's "Экспорт" writes it, unsorted.
using Build = std::function<QByteArray(const Card &, const QDate &, const QDate &)>;

// The bytes the page's "Экспорт" writes for the journal of first..last.
QByteArray pageExport(const QString &card, const Build &build, QDate first = {}, QDate last = {})
{
    const Card opened(card);
    const DateInterval preset = presetInterval(opened);
    // A default QDate is invalid, so an end that was left out falls back to the preset's end,
    // separately for first and last. This mirrors a run without --from or --to.
    return build(opened, first.isValid() ? first : preset.first, last.isValid() ? last : preset.last);
}

// Has the signature of Build, so it can be handed to pageExport. The journal starts empty on each
// call, and nothing carries over from an earlier export.
QByteArray assembleEvents(const Card &card, const QDate &first, const QDate &last)
{
    EventJournal journal;
    buildEventJournal(card, first, last, journal);
    return journalCsvBytes(journal, kEventTitles);
}

// The counterpart for calls: a different builder and different titles, but the same CSV writer.
QByteArray assembleCalls(const Card &card, const QDate &first, const QDate &last)
{
    CallJournal journal;
    buildCallJournal(card, first, last, journal);
    return journalCsvBytes(journal, kCallTitles);
}

// Open events last until now: the program's export is the page's of a moment
// between two exports made around it.
void expectSameJournalAround(const QString &card, const Build &build, const QStringList &arguments)
{
    // The order matters: one export before the run and one after it. If an open event's duration
    // ticks over during the run, the output equals the later export; if it does so just after, the
    // earlier one.
    const QByteArray before = pageExport(card, build);
    const ProgramRun run = runProgram(arguments);
    const QByteArray after = pageExport(card, build);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out == before || run.out == after) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// Gives each test its own copy of the demo card in a temporary folder and proves afterwards that
// the program left it alone. Files a test wants written must therefore go somewhere else.
class DemoCard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyDemoCard(folder.path());
        // Taken after the copy, so that it holds the card's files as the program will find them.
        original = folderSnapshot(folder.path());
    }
    void TearDown() override { EXPECT_EQ(folderSnapshot(folder.path()), original) << "the card was written"; }

    QString card() const { return folder.path(); }

    QTemporaryDir folder;
    QMap<QString, QByteArray> original;
};

} // namespace

TEST_F(DemoCard, JournalsOfTheWholeSpanAreThePageExports)
{
    expectSameJournalAround(card(), assembleEvents, {QStringLiteral("events"), card()});
    // Here the card is named by one of its files instead of its folder; the journal must be the
    // same.
    expectSameJournalAround(card(), assembleCalls, {QStringLiteral("calls"), card() + QStringLiteral("/pb.dat")});
}

TEST_F(DemoCard, JournalOfAnIntervalGoesToTheOutputFile)
{
    // A folder of its own: a file written into the card would fail the comparison in TearDown.
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("calls.csv"));
    const ProgramRun run = runProgram({QStringLiteral("calls"), card(), QStringLiteral("--from"), QStringLiteral("2026-12-11"),
                                QStringLiteral("--to"), QStringLiteral("2026-12-12"), QStringLiteral("-o"), csv});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.isEmpty());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, pageExport(card(), assembleCalls, QDate(2026, 12, 11), QDate(2026, 12, 12)));
    EXPECT_EQ(bytes.count("\r\n"), 3); // the titles and two calls
}

TEST_F(DemoCard, DashWritesTheCsvToStandardOutputInEitherEncoding)
{
    const QStringList calls{QStringLiteral("calls"), card(), QStringLiteral("--from"), QStringLiteral("2026-12-11"),
                            QStringLiteral("--to"), QStringLiteral("2026-12-12")};
    // Calls do not depend on the time of the run, so one expected export serves for all the runs
    // below and no pair around each is needed.
    const QByteArray expected = pageExport(card(), assembleCalls, QDate(2026, 12, 11), QDate(2026, 12, 12));
    for (const QStringList &dash : {QStringList{"-o", "-"}, QStringList{"--output", "-"}}) {
        SCOPED_TRACE(dash.join(u' ').toStdString());
        const ProgramRun run = runProgram(calls + dash);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, expected);
        // The dash must not be taken for a file name, which would leave a file "-" in the working
        // directory.
        EXPECT_FALSE(QFile::exists(QStringLiteral("-")));
    }
    // The same cells, each character in UTF-8: Cyrillic that grep in a UTF-8 terminal finds.
    const ProgramRun utf8Run = runProgram(calls + QStringList{"-o", "-", "--encoding", "utf-8"});
    EXPECT_EQ(utf8Run.status, 0) << utf8Run.err.toStdString();
    // The two outputs differ in bytes, so they are compared as text, each decoded from its own
    // encoding. The next check makes sure the option had an effect at all.
    EXPECT_EQ(utf8(utf8Run.out), Cp1251::decode(expected));
    EXPECT_NE(utf8Run.out, expected);
    EXPECT_TRUE(utf8(utf8Run.out).contains(QStringLiteral("Ленина,12"))) << utf8Run.out.toStdString();
}

// The verb keeps the durations it read for the next run, unless told not to,
// and gives the same journal either way.
TEST_F(DemoCard, CallsKeepTheDurationsCacheUnlessToldNotTo)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps a program's cache in the user's own folder, which no variable moves";
#endif
    // A cache left by an earlier run would make the check after --no-cache fail and the cold run a
    // warm one.
    QDir(programCacheFolder()).removeRecursively();
    const QString cacheFile = QStringLiteral("/mirtan/recording-durations.cache");
    // Runs first, while there is no cache, so a file found afterwards could only come from this
    // run. Its output is then the reference for the other two.
    const ProgramRun bypassed = runProgram({QStringLiteral("calls"), card(), QStringLiteral("--no-cache")});
    EXPECT_EQ(bypassed.status, 0) << bypassed.err.toStdString();
    EXPECT_FALSE(QFile::exists(programCacheFolder() + cacheFile));
    const ProgramRun cold = runProgram({QStringLiteral("calls"), card()});
    EXPECT_TRUE(QFile::exists(programCacheFolder() + cacheFile));
    // The cache file exists by now, so this run can take durations from it; the journal must not
    // show the difference.
    const ProgramRun warm = runProgram({QStringLiteral("calls"), card()});
    EXPECT_EQ(cold.out, bypassed.out);
    EXPECT_EQ(warm.out, bypassed.out);
}

TEST_F(DemoCard, CheckListsTheDemoCardsWarnings)
{
    const ProgramRun run = runProgram({QStringLiteral("check"), card()});
    // A warning is enough for status 1. The findings are the result of check, so they go to
    // standard output and standard error stays empty.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, programText(QStringLiteral("предупреждение: 26-12-12.log: строка 3: записи «REC\\0004.WAV» "
                                                  "нет на карте: длительность будет «??:??»\n")));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(Verbs, SkippedLinesAreListedAndMakeTheStatusOne)
{
    TempCard card;
    card.writeText(QStringLiteral("15-01-18.log"), QStringLiteral("10:00:00 2 1 2 1 A7 Дверь\n"
                                                                  "1x:00:20 2 1 2 2 A7 Дверь\n"
                                                                  "10:01:00 2 2 1 0 a.wav A7 Пост\n"
                                                                  "10:01:0y 2 2 1 2 a.wav A7 Пост\n"
                                                                  "10:05:30 2 1 2 0 A7 Дверь\n"));
    const QString dir = card.dir();
    for (const auto &[verb, build, skipped] :
         {std::tuple{"events", Build(assembleEvents), "строка 2: 1x:00:20 2 1 2 2 A7 Дверь"},
          std::tuple{"calls", Build(assembleCalls), "строка 4: 10:01:0y 2 2 1 2 a.wav A7 Пост"}}) {
        SCOPED_TRACE(verb);
        const ProgramRun run = runProgram({QLatin1String(verb), dir});
        EXPECT_EQ(run.status, 1);
        // Skipping a line does not stop the export: the journal still arrives whole on standard
        // output, and the notice goes to standard error.
        EXPECT_EQ(run.out, pageExport(dir, build));
        EXPECT_EQ(run.err, programText(QStringLiteral("Пропущены строки журнала, время которых не читается: 1.\n"
                                                      "15-01-18.log, ")
                                       + QString::fromUtf8(skipped) + u'\n'));
    }
}

TEST(Verbs, ACallWhoseRecordingNameRunsToTensOfKilobytesIsListed)
{
    // Larger than the journal's first chunk of rows, which such a row once overran.
    const QString recording = QStringLiteral("a\\").repeated(16000) + QStringLiteral("x.wav");
    TempCard card;
    // The name is 16000 times two characters plus five, 32005 in all, and it takes as many bytes
    // in cp1251.
    card.writeText(QStringLiteral("15-01-18.log"), QStringLiteral("10:00:00 2 1 1 0 %1 Дом Лифт\n").arg(recording));
    const ProgramRun run = runProgram({QStringLiteral("calls"), card.dir()});
    // Both statuses mean that the journal was written; a refusal or a crash fails here. Only the
    // start of standard error is printed, as it may hold the long name too.
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << run.err.left(200).toStdString();
    // Compared without printing: the row is 32 KB long.
    EXPECT_TRUE(run.out.endsWith(";" + Cp1251::encode(recording) + "\r\n"));
    EXPECT_TRUE(run.out == pageExport(card.dir(), assembleCalls));
}

TEST(Verbs, SoundCardChecksClean)
{
    TempCard card;
    // Things that must not count as findings: a blank line, numbers that jump from 1 to 255, and,
    // in the next two files, a last line without a line break.
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n1-Склад\n\n255-Удалить\n"));
    card.writeText(QStringLiteral("ggs.dat"), QStringLiteral("0-Охрана\n1-Пост\n255-Резерв"));
    card.writeText(QStringLiteral("dvx.dat"), QStringLiteral("0-Двери\n1-Дверь\n255-Резерв"));
    card.writeText(QStringLiteral("pb.dat"), QStringLiteral("3\n1\n"));
    const ProgramRun run = runProgram({QStringLiteral("check"), card.dir()});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

TEST(Verbs, WhatCannotBeDoneEndsWithStatusTwoAndARussianMessage)
{
    TempCard card;
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n"));
    const QString dir = card.dir();
    // Nothing creates the folder "missing", so the file cannot be opened for writing. The same
    // path is looked up at the end to see that no file appeared.
    const QString unwritable = dir + QStringLiteral("missing/out.csv");
    const struct
    {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{"events", dir + "nowhere"}, "Нет папки или файла «"},
        {{"events", dir, "--from", "2026-12-32"}, "Дата «2026-12-32» не читается"},
        {{"events", dir, "--from", "1999-12-31"}, "Дата «1999-12-31» — вне журналов телефона"},
        {{"calls", dir, "--from", "2026-12-12", "--to", "2026-12-10"}, "Первый день интервала (--from 2026-12-12) позже"},
        {{"export", dir}, "«export» — не команда (events, calls, check)"},
        {{"check"}, "Не указана карта: mirtan check КАРТА."},
        {{"check", dir, "--to", "2026-01-01"}, "Параметр «--to» — только для команд events и calls."},
        {{"calls", dir, "-o", unwritable}, "Не удалось сохранить файл"},
        {{"events", dir, "--encoding", "utf-16"}, "Кодировка «utf-16» не известна: нужна cp1251 или utf-8."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // The table holds only fragments, without the paths of the temporary folder, so the
        // message is searched for and not compared whole. The fragment is encoded first because
        // standard error is in the locale's encoding.
        EXPECT_TRUE(run.err.contains(programText(QString::fromUtf8(c.message)))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(Verbs, AFolderWithoutLogsOrCardFilesIsNoCard)
{
    // One file with a fitting name makes a folder a card, even when it is empty. Case does not
    // matter, as PB.DAT shows, but a log must be named by its day: 26-12-10.log counts and
    // notes.log does not.
    const struct
    {
        const char *file; // the one file in the folder; none when empty
        const char *verb;
        int status;
        const char *message; // the start of standard error; empty: nothing said
    } cases[] = {
        {"", "events", 2, "В папке «"},
        {"", "calls", 2, "В папке «"},
        {"notes.txt", "events", 2, "В папке «"},
        {"notes.log", "calls", 2, "В папке «"},
        {"naimen.dat", "events", 0, ""},
        {"PB.DAT", "calls", 0, ""},
        {"102.dat", "events", 0, ""},
        {"26-12-10.log", "calls", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.file);
        TempCard card;
        if (*c.file)
            card.writeText(QString::fromUtf8(c.file), QString());
        // Taken after the file is written, otherwise that file itself would look like a change
        // made by the program.
        const QMap<QString, QByteArray> original = folderSnapshot(card.dir());
        const ProgramRun run = runProgram({QLatin1String(c.verb), card.dir()});
        EXPECT_EQ(run.status, c.status);
        if (*c.message)
            EXPECT_TRUE(run.err.startsWith(programText(QString::fromUtf8(c.message)))) << run.err.toStdString();
        else
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        if (c.status == 0) // no day log to read: the titles and the empty row of an empty journal
            EXPECT_EQ(run.out.count("\r\n"), 2) << run.out.toStdString();
        else
            EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(folderSnapshot(card.dir()), original) << "the card was written";
    }
}

TEST(Verbs, HelpAndVersionNeedNoCard)
{
    const ProgramRun help = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    // The help is Russian text and follows the locale's encoding. The version line below starts
    // with plain ASCII, so its bytes are compared directly.
    EXPECT_TRUE(help.out.startsWith(programText(QStringLiteral("Использование:\n  mirtan "))));
    const ProgramRun version = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("mirtan 0."));
}
