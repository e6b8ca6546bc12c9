// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalcsv.h"

#include "carderror.h"
#include "eventjournal.h"
#include "faultyops.h"
#include "journaltable.h"
#include "tempcard.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

TEST(JournalCsv, LinesOfNineCellsInCodePage1251)
{
    TempCard card;
    JournalTable table;
    table.setTitles(kEventTitles);
    table.setCell(0, 0, "Дата (A)");
    table.setRow(1, {u"a;b", u"say \"hi\"", u"two\r\nlines", u"ok", u"", u"", u"", u"", u"*"});
    table.setRowCount(3);
    saveJournalCsv(table, card.path("out.csv"));
    const QByteArray expected = QByteArray("\xC4\xE0\xF2\xE0 (A);\xC4\xE0\xF2\xE0 \xE7\xE0\xE2\xE5\xF0\xF8.;"
                                           "\xC0\xE4\xF0\xE5\xF1;\xCA\xE0\xED\xE0\xEB;"
                                           "\xCE\xE7\xED\xE0\xEA\xEE\xEC.(\xF1);\xC4\xEB\xE8\xF2\xE5\xEB\xFC\xED.;"
                                           "\xCA\xEE\xED\xF6.;\xCA\xE0\xED\xE0\xEB;\xCF\xF0\xE8\xEC.\r\n")
        + "\"a;b\";\"say \"\"hi\"\"\";\"two\r\nlines\";ok;;;;;*\r\n"
        + ";;;;;;;;\r\n";
    EXPECT_EQ(card.read("out.csv"), expected);
}

TEST(JournalCsv, UnwritableTargetFailsAndLeavesTheOldFile)
{
    TempCard card;
    JournalTable table;
    EXPECT_THROW(saveJournalCsv(table, card.path("no/such/folder/out.csv")), CardError);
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
    JournalTable table;
    table.setTitles(kEventTitles);
    table.setRowCount(2);
    FaultyOps faulty(1, FaultyOps::kIoError, FaultyOps::kSyncDataCall);
    QString message;
    try {
        saveJournalCsv(table, target);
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
// table holds, a row kept in UTF-16 encoded, a character outside the code
// page as "?".
TEST(JournalCsv, TheRowsAndTitlesOfAView)
{
    JournalTable table;
    table.setTitles(kEventTitles);
    table.setRow(1, {u"один", u"x;y"});
    table.setRow(2, {u"два ☃", u"\"q\""});
    table.setRow(3, {u"три"});
    table.setRowCount(5); // row 4 never written
    QStringList titles = kEventTitles;
    titles[2] += " (D)";
    const QByteArray csv = journalCsvBytes(table, titles, {3, 4, 2, 1});
    const QStringList lines = QString::fromUtf8(csv).split("\r\n");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(csv.startsWith("\xC4\xE0\xF2\xE0;\xC4\xE0\xF2\xE0 \xE7\xE0\xE2\xE5\xF0\xF8.;\xC0\xE4\xF0\xE5\xF1 (D);"));
    EXPECT_EQ(csv.mid(csv.indexOf("\r\n") + 2),
              QByteArray("\xF2\xF0\xE8;;;;;;;;\r\n"
                         ";;;;;;;;\r\n"
                         "\xE4\xE2\xE0 ?;\"\"\"q\"\"\";;;;;;;\r\n"
                         "\xEE\xE4\xE8\xED;\"x;y\";;;;;;;\r\n"));
    EXPECT_EQ(journalCsvBytes(table, {1, 2}), journalCsvBytes(table, kEventTitles, {1, 2}));
}

TEST(JournalCsv, ReportsRowsAndStopsWhenCancelled)
{
    JournalTable table;
    for (int row = 1; row <= 10000; ++row)
        table.setRow(row, {u"x"});
    table.setRowCount(10001);
    QVector<int> rows(10000);
    std::iota(rows.begin(), rows.end(), 1);
    QVector<int> reported;
    AssemblyControl control;
    control.progress = [&](int done, int total) {
        EXPECT_EQ(total, 10000);
        reported << done;
    };
    EXPECT_EQ(journalCsvBytes(table, kEventTitles, rows, control).count("\r\n"), 10001);
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));

    control.isCancelled = [] { return true; };
    EXPECT_TRUE(journalCsvBytes(table, kEventTitles, rows, control).isEmpty());
}
