// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalcsv.h"

#include "card/carderror.h"
#include "card/savefile.h"
#include "faultyops.h"
#include "journals/eventjournal.h"
#include "journals/journalsort.h"
#include "journaltime.h"
#include "tempcard.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace {

const qint64 kTen = dateToMSecs(QDate(2015, 1, 18)) + 10 * 3600 * kMSecsPerSecond;

// A system row at 18.01.15 10:00:00 whose address, channel, concentrator
// and its channel are the given texts.
int addRow(EventJournal &journal, const QStringList &texts)
{
    EventRow row;
    row.kind = RowKind::SystemEvent;
    row.start = kTen;
    JournalTexts::Id *cells[] = {&row.address, &row.channel, &row.concentrator, &row.concentratorChannel};
    for (int i = 0; i < texts.size(); ++i)
        *cells[i] = journal.textId(texts[i]);
    return journal.appendRow(row);
}

} // namespace

// Each cell as the grid shows it, ";" between them and CR LF after each
// line, in code page 1251; a cell holding ";", a quote or a line end quoted;
// a row the journal does not have written empty, as the grid shows it.
TEST(JournalCsv, LinesOfNineCellsInCodePage1251)
{
    TempCard card;
    EventJournal journal;
    addRow(journal, {"a;b", "say \"hi\"", "two\r\nlines", "ok"});
    replaceFile(card.file("out.csv"), journalCsvBytes(journal, markedTitles(kEventTitles, {0, false}), {0, 1}));
    const QByteArray expected = QByteArray("\xC4\xE0\xF2\xE0 (A);\xC4\xE0\xF2\xE0 \xE7\xE0\xE2\xE5\xF0\xF8.;"
                                           "\xC0\xE4\xF0\xE5\xF1;\xCA\xE0\xED\xE0\xEB;"
                                           "\xCE\xE7\xED\xE0\xEA\xEE\xEC.(\xF1);\xC4\xEB\xE8\xF2\xE5\xEB\xFC\xED.;"
                                           "\xCA\xEE\xED\xF6.;\xCA\xE0\xED\xE0\xEB;\xCF\xF0\xE8\xEC.\r\n")
        + "18.01.15 10:00:00;;\"a;b\";\"say \"\"hi\"\"\";;;\"two\r\nlines\";ok;\r\n"
        + ";;;;;;;;\r\n";
    EXPECT_EQ(card.read("out.csv"), expected);
}

TEST(JournalCsv, UnwritableTargetFailsAndLeavesTheOldFile)
{
    TempCard card;
    EXPECT_THROW(replaceFile(card.file("no/such/folder/out.csv"), journalCsvBytes(EventJournal(), kEventTitles)),
                 CardError);
}

// The export is written as the card files are: a sync the disk fails keeps
// the older file, leaves no temporary file and says why.
TEST(JournalCsv, FailedExportKeepsTheOlderFileAndSaysWhy)
{
    QTemporaryDir host;
    const QString target = host.filePath(QStringLiteral("out.csv"));
    QFile older(target);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
    older.close();
    const QByteArray csv = journalCsvBytes(EventJournal(), kEventTitles);
    FaultyOps faulty(1, FaultyOps::kIoError, FaultyOps::kSyncDataCall);
    QString message;
    try {
        replaceFile(CardPath(target), csv);
    } catch (const CardError &e) {
        message = e.message();
    }
    EXPECT_EQ(message, QStringLiteral("Не удалось сохранить файл \"%1\": сброс данных на носитель: %2")
                           .arg(target, FaultyOps::reason(FaultyOps::kIoError)));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("older"));
    EXPECT_EQ(QDir(host.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.csv"}));
}

// A view's rows in its order under its titles: each cell in the bytes the
// journal holds, a title's character outside the code page as "?".
TEST(JournalCsv, TheRowsAndTitlesOfAView)
{
    EventJournal journal;
    addRow(journal, {"один", "x;y"});
    addRow(journal, {"два", "\"q\""});
    addRow(journal, {"три"});
    QStringList titles = kEventTitles;
    titles[2] += " (D)";
    titles[8] = "☃";
    const QByteArray csv = journalCsvBytes(journal, titles, {2, 3, 1, 0}); // no row 3
    const QStringList lines = QString::fromUtf8(csv).split("\r\n");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(csv.startsWith("\xC4\xE0\xF2\xE0;\xC4\xE0\xF2\xE0 \xE7\xE0\xE2\xE5\xF0\xF8.;\xC0\xE4\xF0\xE5\xF1 (D);"));
    EXPECT_TRUE(csv.left(csv.indexOf("\r\n")).endsWith(";?"));
    EXPECT_EQ(csv.mid(csv.indexOf("\r\n") + 2),
              QByteArray("18.01.15 10:00:00;;\xF2\xF0\xE8;;;;;;\r\n"
                         ";;;;;;;;\r\n"
                         "18.01.15 10:00:00;;\xE4\xE2\xE0;\"\"\"q\"\"\";;;;;\r\n"
                         "18.01.15 10:00:00;;\xEE\xE4\xE8\xED;\"x;y\";;;;;\r\n"));
    EXPECT_EQ(journalCsvBytes(journal, kEventTitles), journalCsvBytes(journal, kEventTitles, {0, 1, 2}));
}

TEST(JournalCsv, ReportsRowsAndStopsWhenCancelled)
{
    EventJournal journal;
    for (int row = 0; row < 10000; ++row)
        addRow(journal, {"x"});
    QVector<int> rows(10000);
    std::iota(rows.begin(), rows.end(), 0);
    QVector<int> reported;
    AssemblyControl control;
    control.progress = [&](int done, int total) {
        EXPECT_EQ(total, 10000);
        reported << done;
    };
    EXPECT_EQ(journalCsvBytes(journal, kEventTitles, rows, control).count("\r\n"), 10001);
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));

    control.isCancelled = [] { return true; };
    EXPECT_TRUE(journalCsvBytes(journal, kEventTitles, rows, control).isEmpty());
}
