/*
 * Runs a journal page end to end: day logs in a temporary card folder are read into rows, shown in
 * a grid, sorted by clicks on titles and written out as CSV. The fixture writes two days of logs
 * before the page is set up, since the page presets its date pickers from them. Tests then set an
 * interval, refresh, and compare what the grid shows with rows worked out from the log text.
 * Scripted dialogs stand in for the user: file names are queued before an export, and the messages
 * shown are kept for checking. Each test starts with its own card, dialogs and page.
 */
#include "event_journal.h"
#include "journaldelegate.h"
#include "journalgrid.h"
#include "journalpagetest.h"

#include "cp1251.h"
#include "scripteddialogs.h"
#include "tempcard.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QDate kDay18(2015, 1, 18);
const QDate kDay19(2015, 1, 19);

// Day 18: a switch-on and two closed sensor events, one acknowledged.
const QString kLog18 = QStringLiteral(
    "08:00:00 0 0 4 0\n"
    "10:00:00 2 3 2 1 A7 Подъезд 1\n"
    "10:00:20 2 3 2 2 A7 Подъезд 1\n"
    "10:05:30 2 3 2 0 A7 Подъезд 1\n"
    "11:00:00 3 1 2 1 B2 Лифт;2\n"
    "11:30:00 3 1 2 0 B2 Лифт;2\n");
// Day 19: a concentrator fault and two sensor signals, all still open.
const QString kLog19 = QStringLiteral(
    "09:00:00 4 0 5 0\n"
    "12:00:00 2 4 2 1 D4 Дверь\n"
    "13:00:00 2 5 2 1 C1\n");

class EventJournalPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The logs have to be there before AfterCreate: it sets the pickers to 18 and 19 January
        // from them, and to today when there are none.
        card.writeText(QStringLiteral("15-01-18.log"), kLog18);
        card.writeText(QStringLiteral("15-01-19.log"), kLog19);
        page.AfterCreate();
        page.resize(900, 600);
        page.show();
        grid = GridOf(&page);
    }

    // The tests read the grid straight after this, so Refresh must not return before the new rows
    // are shown.
    void refresh(const QDate &first, const QDate &last)
    {
        page.findChild<QDateEdit *>(QStringLiteral("dtp1"))->setDate(first);
        page.findChild<QDateEdit *>(QStringLiteral("dtp2"))->setDate(last);
        Refresh(&page);
    }

    // The card and the dialogs are declared before the page, so they exist when it is built and
    // are destroyed after it.
    TempCard card;
    ScriptedDialogs dialogs;
    TfrmEvent page;
    JournalGrid *grid = nullptr;
};

TEST_F(EventJournalPage, ShowsTitlesOverFourEmptyRowsUntilTheFirstRefresh)
{
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("dtp1"))->date(), kDay18);
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("dtp2"))->date(), kDay19);
    EXPECT_EQ(Title(grid, 0), QStringLiteral("Дата"));
    EXPECT_EQ(Title(grid, 8), QStringLiteral("Прим."));
    EXPECT_EQ(ShownColumn(grid, 0), QStringList(4, QString()));
}

TEST_F(EventJournalPage, RefreshShowsTheIntervalsEvents)
{
    refresh(kDay18, kDay19);
    EXPECT_EQ(ShownColumn(grid, 0),
              QStringList({"18.01.15 08:00:00", "18.01.15 10:00:00", "18.01.15 11:00:00", "19.01.15 09:00:00",
                           "19.01.15 12:00:00", "19.01.15 13:00:00"}));
    EXPECT_EQ(ShownColumn(grid, 2), QStringList({"СИСТЕМА", "A7", "B2", "КОНЦЕНТРАТОР", "D4", "C1"}));
    // The three A7 lines make one row, from 10:00:00 to 10:05:30, hence 5 min 30 s; model rows
    // count from 0.
    EXPECT_EQ(grid->model()->index(1, 5).data().toString(), QStringLiteral("00 дн. 00:05:30"));

    refresh(kDay19, kDay19);
    EXPECT_EQ(ShownColumn(grid, 2), QStringList({"КОНЦЕНТРАТОР", "D4", "C1"}));

    // An interval that ends before it starts gives one empty row and no message.
    refresh(kDay19, kDay18);
    EXPECT_EQ(ShownColumn(grid, 0), QStringList({QString()}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(EventJournalPage, ADamagedLineHidesNothingAndIsReportedOnce)
{
    // The unreadable line goes in second; section() drops the first line of kLog19, already
    // written by hand, so the sound lines after the damage must still appear.
    card.writeText(QStringLiteral("15-01-19.log"), QStringLiteral("09:00:00 4 0 5 0\n1x:00:00 2 3 2 1 A7 Подъезд 1\n")
                                                       + kLog19.section(u'\n', 1));
    card.writeText(QStringLiteral("15-01-20.log"), QStringLiteral("07:00:00 0 0 4 0\n"));
    refresh(kDay18, kDay19.addDays(1));
    EXPECT_EQ(ShownColumn(grid, 0),
              QStringList({"18.01.15 08:00:00", "18.01.15 10:00:00", "18.01.15 11:00:00", "19.01.15 09:00:00",
                           "19.01.15 12:00:00", "19.01.15 13:00:00", "20.01.15 07:00:00"}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Пропущены строки журнала, время которых не читается: 1.\r\n"
                                                    "15-01-19.log, строка 2: 1x:00:00 2 3 2 1 A7 Подъезд 1"));
}

TEST_F(EventJournalPage, TitleClicksSortBothWaysWithBlankCellsFirstThenLast)
{
    struct Case
    {
        int column;
        QStringList ascending;
    };
    // Blank cells come from the switch-on, which has no end, delay or concentrator, from the three
    // open events' ends, and from C1, which has no channel name. The 20 in column 4 is 10:00:20
    // less 10:00:00.
    const Case cases[] = {
        {0, {"18.01.15 08:00:00", "18.01.15 10:00:00", "18.01.15 11:00:00", "19.01.15 09:00:00",
             "19.01.15 12:00:00", "19.01.15 13:00:00"}},
        {1, {"", "", "", "", "18.01.15 10:05:30", "18.01.15 11:30:00"}},
        {3, {"", "Включение", "Дверь", "Лифт;2", "Неисправность", "Подъезд 1"}},
        {4, {"", "0", "0", "0", "0", "20"}},
        {6, {"", "2", "2", "2", "3", "4"}},
    };
    refresh(kDay18, kDay19);
    QSet<QString> rows; // start and address belong together whatever the order
    for (int r = 0; r < 6; ++r)
        rows.insert(ShownColumn(grid, 0)[r] + ShownColumn(grid, 2)[r]);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // Cuts a sort mark left by an earlier click. The space in " (" matters: "Ознаком.(с)" has
        // a bracket of its own that must stay.
        const QString base = Title(grid, c.column).section(QStringLiteral(" ("), 0, 0);
        ClickTitle(grid, c.column);
        EXPECT_EQ(ShownColumn(grid, c.column), c.ascending);
        EXPECT_EQ(Title(grid, c.column), base + QStringLiteral(" (A)"));
        ClickTitle(grid, c.column);
        // Equal texts look the same in either order, so the reversed list holds for columns with
        // repeated values too, and blanks end up last.
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(ShownColumn(grid, c.column), descending);
        EXPECT_EQ(Title(grid, c.column), base + QStringLiteral(" (D)"));
        for (int r = 0; r < 6; ++r)
            EXPECT_TRUE(rows.contains(ShownColumn(grid, 0)[r] + ShownColumn(grid, 2)[r]));
    }
}

TEST_F(EventJournalPage, TheMarkMovesToTheLastClickedTitleAndRefreshClearsIt)
{
    refresh(kDay18, kDay19);
    // Three clicks on one title go ascending, descending, ascending.
    ClickTitle(grid, 0);
    ClickTitle(grid, 0);
    ClickTitle(grid, 0);
    EXPECT_EQ(Title(grid, 0), QStringLiteral("Дата (A)"));
    ClickTitle(grid, 4);
    EXPECT_EQ(Title(grid, 0), QStringLiteral("Дата"));
    EXPECT_EQ(Title(grid, 4), QStringLiteral("Ознаком.(с) (A)"));

    refresh(kDay18, kDay19);
    EXPECT_EQ(Title(grid, 4), QStringLiteral("Ознаком.(с)"));
    EXPECT_EQ(ShownColumn(grid, 0).first(), QStringLiteral("18.01.15 08:00:00"));
}

TEST_F(EventJournalPage, ExportWritesTheRowsAsShownWithTheSortMark)
{
    refresh(kDay18, kDay18);
    ClickTitle(grid, 6);
    ClickTitle(grid, 6);
    const QString target = card.path(QStringLiteral("out.csv"));
    // A file is already there, so the export must replace its contents rather than add to them.
    card.write(QStringLiteral("out.csv"), "old contents, longer than nothing");
    dialogs.saveFiles.enqueue(target);
    Press(&page, QStringLiteral("btnSave"));
    WaitIdle(&page);

    EXPECT_EQ(dialogs.filters, QStringList({"CSV (*.CSV) csv"}));
    // "Лифт;2" holds the separator and is therefore quoted. The file is compared byte for byte, in
    // code page 1251 with CRLF line ends.
    const QString expected = QStringLiteral(
        "Дата;Дата заверш.;Адрес;Канал;Ознаком.(с);Длительн.;Конц. (D);Канал;Прим.\r\n"
        "18.01.15 11:00:00;18.01.15 11:30:00;B2;\"Лифт;2\";0;00 дн. 00:30:00;3;1;\r\n"
        "18.01.15 10:00:00;18.01.15 10:05:30;A7;Подъезд 1;20;00 дн. 00:05:30;2;3;\r\n"
        "18.01.15 08:00:00;;СИСТЕМА;Включение;;;;;\r\n");
    EXPECT_EQ(card.read(QStringLiteral("out.csv")), Cp1251::encode(expected));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Сохранено"));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Information);
}

TEST_F(EventJournalPage, ExportOfAnEmptyJournalAndACancelledExport)
{
    refresh(kDay19, kDay18);
    Press(&page, QStringLiteral("btnSave")); // cancelled: nothing written
    dialogs.saveFiles.enqueue(card.path(QStringLiteral("empty.csv")));
    Press(&page, QStringLiteral("btnSave"));
    WaitIdle(&page);
    // The one empty row the grid shows is written too: nine empty cells, so eight separators.
    EXPECT_EQ(card.read(QStringLiteral("empty.csv")),
              Cp1251::encode(QStringLiteral("Дата;Дата заверш.;Адрес;Канал;Ознаком.(с);Длительн.;Конц.;Канал;Прим.\r\n"
                                            ";;;;;;;;\r\n")));
    // The file dialog was asked for both times, the cancelled one included.
    EXPECT_EQ(dialogs.filters.size(), 2);
}

TEST_F(EventJournalPage, WideningThePageWidensTheChannelColumnOnly)
{
    page.resize(1000, 600);
    // At a page width of 1000 the grid is 988 wide, which gives column 3 a width of 273.
    EXPECT_EQ(grid->columnWidth(3), grid->width() - 715);
    EXPECT_EQ(grid->columnWidth(0), 120);
    EXPECT_EQ(grid->columnWidth(8), 30);
    EXPECT_EQ(grid->width(), 1000 - 12);
}

TEST_F(EventJournalPage, SelectedRowIsGreyAndSystemAddressesSkyBlue)
{
    refresh(kDay18, kDay19);
    ClickRow(grid, 2);
    const QImage shot = grid->viewport()->grab().toImage();
    // Takes a pixel by the cell's top right corner, to read the background rather than the text.
    // Data rows count from 1 here, model rows from 0.
    auto colourAt = [&](int dataRow, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(dataRow - 1, column));
        return QColor(shot.pixel(cell.right() - 2, cell.top() + 1));
    };
    EXPECT_EQ(colourAt(2, 1), JournalDelegate::kMedGray); // selected, not the current cell
    EXPECT_EQ(colourAt(1, 2), JournalDelegate::kSkyBlue); // "СИСТЕМА"
    EXPECT_EQ(colourAt(4, 2), JournalDelegate::kSkyBlue); // "КОНЦЕНТРАТОР"
    EXPECT_NE(colourAt(3, 2), JournalDelegate::kSkyBlue);
}

// Uses no fixture, because the fixture's logs would preset the pickers.
TEST(EventJournalPageWithoutLogs, PresetsTodayToBothPickers)
{
    TempCard card;
    TfrmEvent page;
    page.AfterCreate();
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("dtp1"))->date(), QDate::currentDate());
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("dtp2"))->date(), QDate::currentDate());
}

// A damaged log's line of megabytes: the grid shows the beginning of the
// cell (laying out all of it would take seconds at every paint), the table
// keeps it whole for sorting and export.
TEST_F(EventJournalPage, ACellOfMegabytesShowsItsBeginning)
{
    const QString channel(4 << 20, u'Я');
    card.writeText(QStringLiteral("15-01-18.log"), kLog18 + QStringLiteral("12:00:00 2 3 2 1 A7 ") + channel + u'\n');
    refresh(kDay18, kDay18);
    const QString shown = grid->model()->index(3, 3).data().toString();
    EXPECT_EQ(shown, QString(999, u'Я') + u'…');
    // The table's row 4 is the model's row 3. The shown text is 999 letters and an ellipsis, while
    // the table holds all 4,194,304.
    EXPECT_EQ(grid->table().cell(4, 3), channel);
    ClickRow(grid, 4);
    EXPECT_FALSE(grid->grab().isNull());
}

} // namespace
