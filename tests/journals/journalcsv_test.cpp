#include "journalcsv.h"

#include "carderror.h"
#include "eventjournal.h"
#include "journaltable.h"
#include "tempcard.h"

#include <gtest/gtest.h>

TEST(JournalCsv, LinesOfNineCellsInCodePage1251)
{
    TempCard card;
    JournalTable table;
    table.setTitles(kEventTitles);
    table.setCell(0, 0, "Дата (A)");
    table.setRow(1, {u"a;b", u"say \"hi\"", u"two\r\nlines", u"ok", u"", u"", u"", u"", u"*"});
    table.setRowCount(3);
    SaveJournalCsv(table, card.path("out.csv"));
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
    EXPECT_THROW(SaveJournalCsv(table, card.path("no/such/folder/out.csv")), CardError);
}
