// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalpagetest.h"
#include "screens/journal/eventjournalpage.h"
#include "screens/journal/journaldelegate.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journalview.h"

#include "card/cp1251.h"
#include "journals/eventjournal.h"
#include "scripteddialogs.h"
#include "tempcard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QDate kDay18(2015, 1, 18);
const QDate kDay19(2015, 1, 19);
const QDate kDay20(2015, 1, 20); // no log unless a test writes one
// The page's size in the smallest window.
const QSize kDesignPageSize(796, 511);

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

// Puts a page over a temporary card with two days of logs. The page works in the background, so
// the helpers that change what is shown wait for it to go idle, and startRefresh alone leaves the
// work running for tests that look at the page meanwhile.
class EventJournalPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The logs have to be written before cardOpened, which presets the pickers to the first
        // and last day it finds, here the 18th and 19th.
        card.writeText(QStringLiteral("15-01-18.log"), kLog18);
        card.writeText(QStringLiteral("15-01-19.log"), kLog19);
        page.cardOpened();
        page.resize(900, 600);
        page.show();
        grid = gridOf(&page);
    }

    void refresh(const QDate &first, const QDate &last)
    {
        startRefresh(first, last);
        waitIdle(&page);
    }
    // Presses "Обновить" and comes back while the journal is being built:
    // its result can reach the page only through the event loop.
    void startRefresh(const QDate &first, const QDate &last)
    {
        // Call this only while the page is idle: during a build the same button reads "Отмена",
        // and the press would cancel instead of starting.
        page.findChild<QDateEdit *>(QStringLiteral("fromDate"))->setDate(first);
        page.findChild<QDateEdit *>(QStringLiteral("toDate"))->setDate(last);
        press(&page, QStringLiteral("refreshButton"));
    }
    QPushButton *button(const char *name) { return page.findChild<QPushButton *>(QLatin1String(name)); }
    QString shownCount() { return page.findChild<QLabel *>(QStringLiteral("shownLabel"))->text(); }
    QLineEdit *searchField() { return page.findChild<QLineEdit *>(QStringLiteral("searchEdit")); }
    QComboBox *choice(const char *name) { return page.findChild<QComboBox *>(QLatin1String(name)); }
    // The search text as if typed and confirmed with Enter.
    void search(const QString &text)
    {
        // Enter applies the text at once; typing alone filters only after a pause.
        searchField()->setText(text);
        QTest::keyClick(searchField(), Qt::Key_Return);
        waitIdle(&page);
    }
    // The item must be one the box offers at that moment. A box that is not editable ignores other
    // texts, and the test would go on with the old choice.
    void choose(const char *name, const QString &item)
    {
        choice(name)->setCurrentText(item);
        waitIdle(&page);
    }

    // The page is given the card and the dialogs when it is built, so both must be declared above
    // it; they are then destroyed after it as well.
    TempCard card;
    ScriptedDialogs dialogs;
    EventJournalPage page{card.card(), dialogs};
    JournalGrid *grid = nullptr;
};

TEST_F(EventJournalPageTest, ShowsTitlesOverFourEmptyRowsUntilTheFirstRefresh)
{
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("fromDate"))->date(), kDay18);
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("toDate"))->date(), kDay19);
    EXPECT_EQ(title(grid, 0), QStringLiteral("Дата"));
    EXPECT_EQ(title(grid, 8), QStringLiteral("Прим."));
    // Four empty rows, in contrast to the single one shown once a refresh has found no events.
    EXPECT_EQ(shownColumn(grid, 0), QStringList(4, QString()));
}

TEST_F(EventJournalPageTest, RefreshShowsTheIntervalsEvents)
{
    refresh(kDay18, kDay19);
    EXPECT_EQ(shownColumn(grid, 0),
              QStringList({"18.01.15 08:00:00", "18.01.15 10:00:00", "18.01.15 11:00:00", "19.01.15 09:00:00",
                           "19.01.15 12:00:00", "19.01.15 13:00:00"}));
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"СИСТЕМА", "A7", "B2", "КОНЦЕНТРАТОР", "D4", "C1"}));
    // Model row 1 is A7: its start, acknowledgement and end lines make one row, lasting from
    // 10:00:00 to 10:05:30.
    EXPECT_EQ(grid->model()->index(1, 5).data().toString(), QStringLiteral("00 дн. 00:05:30"));

    refresh(kDay19, kDay19);
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"КОНЦЕНТРАТОР", "D4", "C1"}));

    refresh(kDay20, kDay20);
    EXPECT_EQ(shownColumn(grid, 0), QStringList({QString()}));

    refresh(kDay19, kDay18); // runs nothing: the journal shown stays
    EXPECT_EQ(shownColumn(grid, 0), QStringList({QString()}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A journal without rows shows one empty row under its titles, sorted too;
// a search shows none.
TEST_F(EventJournalPageTest, AnEmptyJournalShowsOneEmptyRowUnlessSearched)
{
    refresh(kDay20, kDay20);
    EXPECT_EQ(shownColumn(grid, 0), QStringList({QString()}));
    // Sorting must cope with a journal of no rows: the title gets its mark and the empty row
    // stays.
    clickTitle(grid, EventColumn::End);
    EXPECT_EQ(title(grid, EventColumn::End), QStringLiteral("Дата заверш. (A)"));
    EXPECT_EQ(shownColumn(grid, 0), QStringList({QString()}));
    search(QStringLiteral("A7"));
    // With a search set, the placeholder row goes as well, so that no row looks like a match;
    // clearing the search brings it back.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 0 из 0"));
    search(QString());
    EXPECT_EQ(shownColumn(grid, 0), QStringList({QString()}));
    clickRow(grid, 1);
    // The empty row can be clicked but stands for no journal row, so the grid reports kEmptyRow
    // rather than an index that could be used to look up an event.
    EXPECT_EQ(grid->currentRow(), JournalTableModel::kEmptyRow);
}

TEST_F(EventJournalPageTest, ADamagedLineHidesNothingAndIsReportedOnce)
{
    card.writeText(QStringLiteral("15-01-19.log"), QStringLiteral("09:00:00 4 0 5 0\n1x:00:00 2 3 2 1 A7 Подъезд 1\n")
                                                       + kLog19.section(u'\n', 1));
    // A log for a later day shows that reading goes on past the damaged file, not just past the
    // damaged line.
    card.writeText(QStringLiteral("15-01-20.log"), QStringLiteral("07:00:00 0 0 4 0\n"));
    refresh(kDay18, kDay19.addDays(1));
    EXPECT_EQ(shownColumn(grid, 0),
              QStringList({"18.01.15 08:00:00", "18.01.15 10:00:00", "18.01.15 11:00:00", "19.01.15 09:00:00",
                           "19.01.15 12:00:00", "19.01.15 13:00:00", "20.01.15 07:00:00"}));
    // One warning covers the whole refresh: it gives the number of lines skipped, then the file,
    // the line counted from 1 and its text.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Пропущены строки журнала, время которых не читается: 1.\r\n"
                                                    "15-01-19.log, строка 2: 1x:00:00 2 3 2 1 A7 Подъезд 1"));
}

TEST_F(EventJournalPageTest, TitleClicksSortBothWaysWithBlankCellsFirstThenLast)
{
    struct Case
    {
        int column;
        QStringList ascending;
    };
    // Worked out from the logs: the switch-on is blank in columns 1, 4 and 6; the fault, D4 and C1
    // have no end; C1 has no channel name. Only A7 was acknowledged, 20 seconds after its start,
    // and the other signals and the fault show 0.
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
        rows.insert(shownColumn(grid, 0)[r] + shownColumn(grid, 2)[r]);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // Drops a mark an earlier click may have left. Cutting at a space and a bracket keeps
        // "Ознаком.(с)" whole, as its own bracket follows the dot directly.
        const QString base = title(grid, c.column).section(QStringLiteral(" ("), 0, 0);
        clickTitle(grid, c.column);
        EXPECT_EQ(shownColumn(grid, c.column), c.ascending);
        EXPECT_EQ(title(grid, c.column), base + QStringLiteral(" (A)"));
        clickTitle(grid, c.column);
        // The list is compared as text, so rows with equal values may stand in either order; what
        // is fixed is that blanks move from the top to the bottom.
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(shownColumn(grid, c.column), descending);
        EXPECT_EQ(title(grid, c.column), base + QStringLiteral(" (D)"));
        // Start and address are checked as a pair, which would catch a sort that moved one
        // column's cells without the rest of the row.
        for (int r = 0; r < 6; ++r)
            EXPECT_TRUE(rows.contains(shownColumn(grid, 0)[r] + shownColumn(grid, 2)[r]));
    }
}

namespace {

// The tool tip a widget shows for a pause of the mouse at a point; empty for none.
QString tipAt(QWidget *widget, const QPoint &at)
{
    // Sending the event directly spares the wait for a resting mouse. The point is in the widget's
    // own coordinates, so for cells and titles callers pass the viewport, which is what visualRect
    // and the section positions refer to.
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The sort as assistive technology has it: the header's indicator, and the
// sorted title's description in words.
QString sortForReaders(const JournalGrid *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    const int column = header->sortIndicatorSection();
    // An indicator outside the columns counts as no sort, whether the header reports a negative
    // section or one past the last.
    if (column < 0 || column >= grid->model()->columnCount())
        return QStringLiteral("none");
    const QString order = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("A") : QStringLiteral("D");
    // The order and the description go in with a single arg call, so a percent sign in the
    // description could not be taken for a placeholder. A first click on column 0 gives "0 A
    // сортировка по возрастанию".
    return QStringLiteral("%1 %2 %3").arg(column).arg(order, grid->model()->headerData(column, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString());
}

} // namespace

TEST_F(EventJournalPageTest, TheMarkMovesToTheLastClickedTitleAndRefreshClearsIt)
{
    refresh(kDay18, kDay19);
    EXPECT_EQ(sortForReaders(grid), QStringLiteral("none"));
    clickTitle(grid, 0);
    EXPECT_EQ(sortForReaders(grid), QStringLiteral("0 A сортировка по возрастанию"));
    clickTitle(grid, 0);
    EXPECT_EQ(sortForReaders(grid), QStringLiteral("0 D сортировка по убыванию"));
    clickTitle(grid, 0);
    EXPECT_EQ(title(grid, 0), QStringLiteral("Дата (A)"));
    clickTitle(grid, 4);
    EXPECT_EQ(title(grid, 0), QStringLiteral("Дата"));
    EXPECT_EQ(title(grid, 4), QStringLiteral("Ознаком.(с) (A)"));
    EXPECT_EQ(sortForReaders(grid), QStringLiteral("4 A сортировка по возрастанию"));
    // The title that lost the mark must lose its description too: an invalid value, not an empty
    // text, or it would still be announced as sorted.
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::AccessibleDescriptionRole), QVariant());

    // The new journal comes in its own order, so the mark, the indicator and the description all
    // have to go with the old sort.
    refresh(kDay18, kDay19);
    EXPECT_EQ(title(grid, 4), QStringLiteral("Ознаком.(с)"));
    EXPECT_EQ(sortForReaders(grid), QStringLiteral("none"));
    EXPECT_EQ(shownColumn(grid, 0).first(), QStringLiteral("18.01.15 08:00:00"));
}

TEST_F(EventJournalPageTest, ExportWritesTheRowsAsShownWithTheSortMark)
{
    refresh(kDay18, kDay18);
    // Two clicks give descending order by concentrator: 3, then 2, then the blank of the
    // switch-on. The title is exported with its " (D)".
    clickTitle(grid, 6);
    clickTitle(grid, 6);
    const QString target = card.path(QStringLiteral("out.csv"));
    // The target already exists with other contents; the byte comparison below fails if anything
    // of them is left.
    card.write(QStringLiteral("out.csv"), "old contents, longer than nothing");
    // Queue the name before the press, as the page asks for it while handling the export; with
    // nothing queued the export is cancelled.
    dialogs.saveFiles.enqueue(target);
    press(&page, QStringLiteral("exportButton"));
    waitIdle(&page);

    EXPECT_EQ(dialogs.filters, QStringList({"CSV (*.CSV) csv"}));
    // Nine fields to a line. The channel "Лифт;2" contains the separator and so is quoted, and the
    // switch-on leaves its end and its last five fields empty.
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

TEST_F(EventJournalPageTest, ExportOfAnEmptyJournalAndACancelledExport)
{
    // A day without a log is what empties the journal here; an interval the wrong way round would
    // run nothing and leave the old rows.
    refresh(kDay20, kDay20);
    press(&page, QStringLiteral("exportButton")); // cancelled: nothing written
    dialogs.saveFiles.enqueue(card.path(QStringLiteral("empty.csv")));
    press(&page, QStringLiteral("exportButton"));
    waitIdle(&page);
    EXPECT_EQ(card.read(QStringLiteral("empty.csv")),
              Cp1251::encode(QStringLiteral("Дата;Дата заверш.;Адрес;Канал;Ознаком.(с);Длительн.;Конц.;Канал;Прим.\r\n"
                                            ";;;;;;;;\r\n")));
    // Both presses asked for a file name, and only the second was given one.
    EXPECT_EQ(dialogs.filters.size(), 2);
}

// From its size in the smallest window on, the grid's columns fill its
// width without cutting a title; the text columns take what the page grows by.
TEST_F(EventJournalPageTest, TheColumnsFillTheGridAndTheTextColumnsTakeWhatItGrowsBy)
{
    const QVector<int> textColumns{EventColumn::Address, EventColumn::Channel};
    // The widths at the smallest size, before any rows, are the measure for every case below.
    // Events are processed first, so that the columns have been laid out for the new size when
    // they are read.
    page.resize(kDesignPageSize);
    QCoreApplication::processEvents();
    QVector<int> designWidths;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        designWidths << grid->columnWidth(column);

    // The cases build on each other: the first keeps the four empty rows and has no scroll bar,
    // the later ones have the rows of the 17th as well and must show one even at the largest size.
    const struct
    {
        QSize page;
        bool refreshed; // enough rows for a scroll bar, at the smallest
    } cases[] = {
        {kDesignPageSize, false}, {kDesignPageSize, true}, {QSize(1000, 600), true}, {QSize(1600, 900), true}};
    QString manyRows;
    // Forty signals a second apart, 10:00:00 to 10:00:39; the padding to two digits keeps the
    // times readable.
    for (int second = 0; second < 40; ++second)
        manyRows += QStringLiteral("10:00:%1 2 3 2 1 A7 Подъезд 1\n").arg(second, 2, 10, QLatin1Char('0'));
    card.writeText(QStringLiteral("15-01-17.log"), manyRows);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page.width());
        if (c.refreshed)
            refresh(kDay18.addDays(-1), kDay19);
        page.resize(c.page);
        // The grid shows or hides its scroll bar once the new rows are laid out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid->verticalScrollBar()->isVisible() == c.refreshed; }));
        EXPECT_EQ(grid->width(), c.page.width() - 12);
        // The viewport is the grid less its scroll bar, so the sum has to be exact in both states:
        // no gap at the right and nothing to scroll sideways.
        EXPECT_EQ(columnsWidth(grid), grid->viewport()->width());
        for (const int column : {EventColumn::Address, EventColumn::Channel, EventColumn::Note})
            EXPECT_TRUE(titleFits(grid, column)) << column;
        for (int column = 0; column < designWidths.size(); ++column) {
            // When the scroll bar appears at the smallest size, the text columns give up its width
            // between them, so each may lose that much at most. The other columns keep their
            // widths to the pixel at every size.
            if (textColumns.contains(column))
                EXPECT_GE(grid->columnWidth(column), designWidths[column] - grid->verticalScrollBar()->width());
            else
                EXPECT_EQ(grid->columnWidth(column), designWidths[column]) << column;
        }
    }
}

// A row at its widest usual values and every title, a sort's mark included,
// are shown whole at the desktop's font and at one and a half times it; the
// rows are as high as their text.
TEST_F(EventJournalPageTest, WideValuesAndTitlesAreNotCutAtEitherFontSize)
{
    constexpr qint64 kDayMs = 86400 * 1000;
    constexpr qint64 kSecondMs = 1000;
    auto journal = std::make_shared<EventJournal>();
    EventRow row;
    row.kind = RowKind::ConcentratorFault;
    // Times are in milliseconds. The end lies 99 days and 23:59:59 after the start, which must
    // come out as "99 дн. 23:59:59", the widest duration tried.
    row.start = 10000 * kDayMs + 23 * 3600 * kSecondMs;
    row.end = row.start + 99 * kDayMs + (23 * 3600 + 59 * 60 + 59) * kSecondMs;
    row.delay = 99999;
    // Rows hold ids in place of texts, so the ids must come from the same journal the row is
    // appended to.
    row.address = journal->textId(kConcentratorAddress);
    row.concentrator = journal->textId(u"255");
    row.concentratorChannel = journal->textId(u"255");
    row.startedEarlier = true;
    journal->appendRow(row);
    const QVector<int> textColumns{EventColumn::Address, EventColumn::Channel};
    // Qt's common style insets item text by the focus frame margin plus one pixel on each side; a
    // cell needs this twice on top of its text.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFont desktop = page.font();
    for (const qreal scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = desktop;
        font.setPointSizeF(desktop.pointSizeF() * scale);
        page.setFont(font);
        // The journal is shown anew after each change of font, sorted by duration so that a long
        // title carries a mark while the widths are measured.
        grid->showJournal(journal, nullptr, {EventColumn::Duration, true});
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->journal().cellText(0, EventColumn::Duration), QStringLiteral("99 дн. 23:59:59"));
        for (int column = 0; column < Journal::kColumns; ++column) {
            SCOPED_TRACE(column);
            EXPECT_TRUE(titleFits(grid, column));
            // Address and channel are left out because they take whatever width remains, and so
            // may cut a long value; their titles must still fit.
            if (!textColumns.contains(column)) {
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->journal().cellText(0, column)) + 2 * margin,
                          grid->columnWidth(column));
            }
        }
        EXPECT_GE(grid->rowHeight(0), grid->fontMetrics().height());
        EXPECT_GE(grid->horizontalHeader()->height(), grid->horizontalHeader()->fontMetrics().height());
    }
    page.setFont(desktop);
}

TEST_F(EventJournalPageTest, AWidthSetByHandSurvivesRefreshesAndResizes)
{
    page.resize(kDesignPageSize);
    refresh(kDay18, kDay19);
    // One fixed column made wider and one text column made narrower, since the two kinds are sized
    // by different rules.
    const struct
    {
        int column;
        int by;
    } cases[] = {{EventColumn::Ack, 40}, {EventColumn::Address, -20}};
    // Widths collect over the cases, so the second round also checks that the first column still
    // has the width it was given.
    QMap<int, int> byHand;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const int before = grid->columnWidth(c.column);
        dragTitleEdge(grid, c.column, c.by);
        EXPECT_EQ(grid->columnWidth(c.column), before + c.by);
        // The drag ends on the header, and must not count as a click that sorts. The space in the
        // search text keeps the bracket in "Ознаком.(с)" from matching.
        EXPECT_FALSE(title(grid, c.column).contains(QStringLiteral(" ("))); // no sort
        byHand[c.column] = grid->columnWidth(c.column);

        // A refresh with fewer rows and a page 100 pixels wider each lay the columns out again;
        // neither may undo a width set by hand.
        refresh(kDay18, kDay18);
        page.resize(page.width() + 100, page.height());
        QCoreApplication::processEvents();
        for (auto set = byHand.cbegin(); set != byHand.cend(); ++set)
            EXPECT_EQ(grid->columnWidth(set.key()), set.value()) << set.key();
        EXPECT_EQ(columnsWidth(grid), grid->viewport()->width()); // "Канал" takes the rest
    }
}

TEST_F(EventJournalPageTest, SelectedRowIsGreyAndSystemAddressesSkyBlue)
{
    refresh(kDay18, kDay19);
    clickRow(grid, 2);
    const QImage shot = grid->viewport()->grab().toImage();
    // Reads the background by the top right corner of a cell, away from the text. The data row
    // counts from 1, as in clickRow, and the model's from 0.
    auto colourAt = [&](int dataRow, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(dataRow - 1, column));
        return QColor(shot.pixel(cell.right() - 2, cell.top() + 1));
    };
    EXPECT_EQ(colourAt(2, 1), JournalDelegate::kMedGray); // selected, not the current cell
    EXPECT_EQ(colourAt(1, 2), JournalDelegate::kSkyBlue); // "СИСТЕМА"
    EXPECT_EQ(colourAt(4, 2), JournalDelegate::kSkyBlue); // "КОНЦЕНТРАТОР"
    // B2 is an ordinary sensor address in a row that is not selected, so it must not get the
    // system colour.
    EXPECT_NE(colourAt(3, 2), JournalDelegate::kSkyBlue);
}

// A signal or fault not ended within the interval is marked open: its end
// cell in amber, its cells saying so as a tip; closed and system rows are not.
TEST_F(EventJournalPageTest, OpenEventsAreMarkedOpen)
{
    refresh(kDay18, kDay19);
    const QImage shot = grid->viewport()->grab().toImage();
    // Row 1 is the switch-on: it has no end either, but is no event that could be closed, so an
    // empty end cell alone does not make a row open. Rows 4 to 6 are day 19's fault and signals.
    const std::pair<int, bool> rows[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}, {6, true}};
    for (const auto &[dataRow, open] : rows) {
        SCOPED_TRACE(dataRow);
        const QRect end = grid->visualRect(grid->model()->index(dataRow - 1, 1));
        EXPECT_EQ(QColor(shot.pixel(end.right() - 2, end.top() + 1)) == JournalDelegate::kOpenAmber, open);
        // The tip is asked for at the start cell, although the colour is on the end cell: the tip
        // belongs to the whole row.
        const QPoint start = grid->visualRect(grid->model()->index(dataRow - 1, 0)).center();
        EXPECT_EQ(tipAt(grid->viewport(), start), open ? QStringLiteral("открыто") : QString());
    }
}

// A signal acknowledged within its first second and one no acknowledgement
// reached both show "0", as the CSV has them; the second is drawn faint and
// says so, as its tool tip and to assistive technology.
TEST_F(EventJournalPageTest, AnUnacknowledgedSignalIsToldFromOneAcknowledgedAtOnce)
{
    // A7 is acknowledged in the second it starts, giving a true 0; B2 ends without an
    // acknowledgement line and shows 0 as well.
    card.writeText(QStringLiteral("15-01-17.log"), QStringLiteral("10:00:00 2 3 2 1 A7 Подъезд 1\n"
                                                                "10:00:00 2 3 2 2 A7 Подъезд 1\n"
                                                                "10:05:00 2 3 2 0 A7 Подъезд 1\n"
                                                                "11:00:00 3 1 2 1 B2 Лифт\n"
                                                                "11:30:00 3 1 2 0 B2 Лифт\n"));
    refresh(kDay18.addDays(-1), kDay18.addDays(-1));
    ASSERT_EQ(shownColumn(grid, EventColumn::Ack), QStringList({QStringLiteral("0"), QStringLiteral("0")}));
    const QImage shot = grid->viewport()->grab().toImage();
    const auto ackCell = [&](int dataRow) { return grid->visualRect(grid->model()->index(dataRow - 1, EventColumn::Ack)); };
    // The lowest grey value in the cell, from 0 for black to 255 for white. On a light background
    // that is the core of the digit, so faint text gives a higher number than normal text.
    const auto darkest = [&](int dataRow) {
        const QRect cell = ackCell(dataRow);
        int least = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                least = qMin(least, qGray(shot.pixel(x, y)));
        }
        return least;
    };
    EXPECT_LT(darkest(1), darkest(2));
    EXPECT_EQ(tipAt(grid->viewport(), ackCell(1).center()), QString());
    EXPECT_EQ(tipAt(grid->viewport(), ackCell(2).center()), QStringLiteral("без ознакомления"));
    EXPECT_EQ(grid->model()->index(1, EventColumn::Ack).data(Qt::AccessibleDescriptionRole).toString(),
              QStringLiteral("без ознакомления"));
    // The acknowledged row must have no description at all, or a reader would announce something
    // for an ordinary zero.
    EXPECT_FALSE(grid->model()->index(0, EventColumn::Ack).data(Qt::AccessibleDescriptionRole).isValid());
}

// A title with its sort mark is shown whole: its column grows to hold it.
TEST_F(EventJournalPageTest, ASortedTitleIsNotCut)
{
    refresh(kDay18, kDay19);
    QHeaderView *header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (const int column : {0, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(column);
        for (int click = 0; click < 2; ++click) { // " (A)", then the wider " (D)"
            clickTitle(grid, column);
            // The text's width with the style's header margin on both sides is the least a title
            // needs to be drawn uncut.
            EXPECT_GE(grid->columnWidth(column), header->fontMetrics().horizontalAdvance(title(grid, column)) + 2 * margin);
        }
    }
}

// Stands outside the fixture because the card must have no logs when it is opened.
TEST(EventJournalPageWithoutLogs, PresetsTodayToBothPickers)
{
    TempCard card;
    ScriptedDialogs dialogs;
    EventJournalPage page(card.card(), dialogs);
    page.cardOpened();
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("fromDate"))->date(), QDate::currentDate());
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("toDate"))->date(), QDate::currentDate());
}

// A damaged log's line of megabytes: the grid shows the beginning of the
// cell (laying out all of it would take seconds at every paint), the journal
// keeps it whole for sorting and export.
TEST_F(EventJournalPageTest, ACellOfMegabytesShowsItsBeginning)
{
    // 4 << 20 is 4,194,304 letters, in a signal added as the fourth row of the day.
    const QString channel(4 << 20, u'Я');
    card.writeText(QStringLiteral("15-01-18.log"), kLog18 + QStringLiteral("12:00:00 2 3 2 1 A7 ") + channel + u'\n');
    refresh(kDay18, kDay18);
    const QString shown = grid->model()->index(3, 3).data().toString();
    // The cell is cut to 1000 characters, the last of them the ellipsis.
    EXPECT_EQ(shown, QString(999, u'Я') + u'…');
    EXPECT_EQ(grid->journal().cellText(3, 3), channel);
    // Selecting the row and grabbing the grid makes it paint the long cell for real, in its
    // selected look too.
    clickRow(grid, 4);
    EXPECT_FALSE(grid->grab().isNull());
}

TEST_F(EventJournalPageTest, CancelKeepsTheRowsShownAndTheirOrder)
{
    refresh(kDay18, kDay19);
    clickTitle(grid, 0);
    const QStringList before = shownColumn(grid, 0);
    // Nothing runs the event loop between this call and the cancel, so the result cannot arrive
    // early and the checks see the page in the middle of its work.
    startRefresh(kDay19, kDay19);
    EXPECT_EQ(button("refreshButton")->text(), QStringLiteral("Отмена"));
    EXPECT_FALSE(button("exportButton")->isEnabled());
    EXPECT_EQ(shownColumn(grid, 0), before); // the old journal until the new one is complete

    // While the journal is being built this button cancels. The page must be ready again at once,
    // without waiting for the background work to wind up.
    press(&page, QStringLiteral("refreshButton"));
    EXPECT_EQ(button("refreshButton")->text(), QStringLiteral("Обновить"));
    EXPECT_TRUE(button("exportButton")->isEnabled());
    QTest::qWait(100); // a result the cancelled assembly may still hand over
    waitIdle(&page);
    EXPECT_EQ(shownColumn(grid, 0), before);
    // The sort is cleared by a new journal taking over, not by starting a refresh, so a cancelled
    // one leaves the mark in place.
    EXPECT_EQ(title(grid, 0), QStringLiteral("Дата (A)"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(EventJournalPageTest, ATitleClickedDuringTheAssemblySortsTheNewJournal)
{
    refresh(kDay18, kDay19);
    startRefresh(kDay19, kDay19);
    // The click must not wait for the page to go idle: the next two checks need the old journal,
    // still unsorted and without a mark.
    clickTitle(grid, 6, false);
    EXPECT_EQ(title(grid, 6), QStringLiteral("Конц."));
    EXPECT_EQ(shownColumn(grid, 6), QStringList({"", "2", "3", "4", "2", "2"}));

    waitIdle(&page);
    EXPECT_EQ(button("refreshButton")->text(), QStringLiteral("Обновить"));
    // The sort asked for meanwhile was kept and applied to the new journal, which otherwise would
    // come without a mark.
    EXPECT_EQ(title(grid, 6), QStringLiteral("Конц. (A)"));
    EXPECT_EQ(shownColumn(grid, 6), QStringList({"2", "2", "4"}));
    const QStringList addresses = shownColumn(grid, 2);
    // Compared as a set because D4 and C1 both belong to concentrator 2, and this test does not
    // fix the order of equal rows.
    EXPECT_EQ(QSet<QString>(addresses.begin(), addresses.end()), QSet<QString>({"КОНЦЕНТРАТОР", "D4", "C1"}));
}

// The page goes while its journal is being built over many days: the
// assembly stops and nothing of it arrives anywhere.
TEST(EventJournalPageClosing, MidAssemblyStopsCleanly)
{
    TempCard card;
    ScriptedDialogs dialogs;
    // Two hundred days of logs from 1 January 2015, to make the assembly long enough to be still
    // running when the page is destroyed.
    for (int day = 0; day < 200; ++day)
        card.writeText(QDate(2015, 1, 1).addDays(day).toString(QStringLiteral("yy-MM-dd.log")), kLog18);
    // Held by pointer so that the test can destroy the page at a chosen moment, while the card and
    // the dialogs it uses live on.
    auto page = std::make_unique<EventJournalPage>(card.card(), dialogs);
    page->cardOpened();
    page->show();
    press(page.get(), QStringLiteral("refreshButton"));
    EXPECT_EQ(page->findChild<QPushButton *>(QStringLiteral("refreshButton"))->text(), QStringLiteral("Отмена"));
    page.reset();
    // Gives the event loop time to deliver anything left behind; a late result would reach for a
    // page that is gone or bring up a message.
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(EventJournalPageTest, EachFilterKeepsItsRowsAndTheCountSaysSo)
{
    refresh(kDay18, kDay19);
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 6 из 6"));
    // The box offers "Все" and then the concentrators that occur in the journal, each once: 2
    // three times, 3 and 4 once each in the logs.
    const QStringList concentrators = {"Все", "2", "3", "4"};
    QStringList offered;
    for (int i = 0; i < choice("concentratorFilter")->count(); ++i)
        offered << choice("concentratorFilter")->itemText(i);
    EXPECT_EQ(offered, concentrators);

    // A row has to meet all three conditions. "19.01" matches the shown date and "подъЕЗД" the
    // channel in any case. Concentrator 3 has only B2, on the 18th, so together with "19.01"
    // nothing is left, and the grid then shows no row at all.
    const struct
    {
        const char *search;
        const char *concentrator;
        const char *kind;
        QStringList addresses;
    } cases[] = {
        {"подъЕЗД", "Все", "Все события", {"A7"}},
        {"", "2", "Все события", {"A7", "D4", "C1"}},
        {"", "Все", "Датчики", {"A7", "B2", "D4", "C1"}},
        {"", "Все", "Неисправности", {"КОНЦЕНТРАТОР"}},
        {"", "Все", "Система", {"СИСТЕМА"}},
        {"19.01", "Все", "Датчики", {"D4", "C1"}},
        {"19.01", "3", "Датчики", {}},
        {"", "Все", "Все события", {"СИСТЕМА", "A7", "B2", "КОНЦЕНТРАТОР", "D4", "C1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search + std::string(" ") + c.concentrator + " " + c.kind);
        // Every case sets all three fields, so nothing is carried over from the one before; the
        // states in between are not checked.
        choose("concentratorFilter", QString::fromUtf8(c.concentrator));
        choose("kindFilter", QString::fromUtf8(c.kind));
        search(QString::fromUtf8(c.search));
        EXPECT_EQ(shownColumn(grid, 2), c.addresses);
        EXPECT_EQ(shownCount(), QStringLiteral("Показано %1 из 6").arg(c.addresses.size()));
    }
}

TEST_F(EventJournalPageTest, TypingFiltersAfterAPause)
{
    refresh(kDay18, kDay19);
    QTest::keyClicks(searchField(), "a7");
    // Read before the event loop has run for the length of the pause: the text is in the field,
    // but the rows are not filtered yet.
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 6 из 6"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownCount() == QStringLiteral("Показано 1 из 6"); }));
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"A7"}));
}

TEST_F(EventJournalPageTest, TheFilterOutlivesSortsAndRefreshesAndExportWritesWhatIsShown)
{
    refresh(kDay18, kDay19);
    choose("concentratorFilter", QStringLiteral("2"));
    clickTitle(grid, 0);
    clickTitle(grid, 0);
    // The sort works within the filter: concentrator 2 has A7, D4 and C1, here with the latest
    // start first.
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"C1", "D4", "A7"}));
    EXPECT_EQ(title(grid, 0), QStringLiteral("Дата (D)"));

    const QString target = card.path(QStringLiteral("shown.csv"));
    dialogs.saveFiles.enqueue(target);
    press(&page, QStringLiteral("exportButton"));
    waitIdle(&page);
    // D4 and C1 are still open, so their durations grow with the clock and cannot be written down
    // here; %1 and %2 are filled from the grid.
    const QString expected = QStringLiteral(
        "Дата (D);Дата заверш.;Адрес;Канал;Ознаком.(с);Длительн.;Конц.;Канал;Прим.\r\n"
        "19.01.15 13:00:00;;C1;;0;%1;2;5;\r\n"
        "19.01.15 12:00:00;;D4;Дверь;0;%2;2;4;\r\n"
        "18.01.15 10:00:00;18.01.15 10:05:30;A7;Подъезд 1;20;00 дн. 00:05:30;2;3;\r\n");
    const QByteArray written = card.read(QStringLiteral("shown.csv"));
    const QStringList lines = Cp1251::decode(written).split(QStringLiteral("\r\n"));
    // The title line, three rows and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 5);
    // Open events last until now: their durations are what the grid shows.
    EXPECT_EQ(Cp1251::decode(written),
              expected.arg(grid->model()->index(0, 5).data().toString(), grid->model()->index(1, 5).data().toString()));

    refresh(kDay18, kDay19);
    // A refresh drops the sort but keeps the filter: the same three addresses, back in the order
    // of the logs.
    EXPECT_EQ(title(grid, 0), QStringLiteral("Дата"));
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"A7", "D4", "C1"}));
    refresh(kDay18, kDay18); // a journal without concentrator 4: the choice of 2 stays
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"A7"}));
    EXPECT_EQ(choice("concentratorFilter")->currentText(), QStringLiteral("2"));
    // "Все", 2 and 3: the list follows the new journal, and the choice survives because 2 is still
    // in it.
    EXPECT_EQ(choice("concentratorFilter")->count(), 3);
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 1 из 3"));
}

// The statistics' address: exactly its rows, not those of an address or a
// channel that only contains it; the bar shows the condition until pressed.
TEST_F(EventJournalPageTest, ADrillDownShowsExactlyTheAddressUntilTheUserDropsIt)
{
    // Two near misses: the address A71 begins with A7, and the channel "Угол A7" contains it. A
    // plain search for A7 would show both.
    card.writeText(QStringLiteral("15-01-20.log"), QStringLiteral("14:00:00 2 6 2 1 A71 Вход\n"
                                                                  "15:00:00 2 7 2 1 B9 Угол A7\n"));
    // A search left over from earlier work would hide A7's row, so showing an address has to clear
    // the field.
    search(QStringLiteral("Лифт"));
    page.showFiltered(kDay18, kDay20, QStringLiteral("A7"));
    waitIdle(&page);
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("fromDate"))->date(), kDay18);
    EXPECT_EQ(page.findChild<QDateEdit *>(QStringLiteral("toDate"))->date(), kDay20);
    EXPECT_EQ(searchField()->text(), QString());
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"A7"}));
    // Three rows on each of the first two days and two on the 20th make eight.
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 1 из 8"));
    auto *address = page.findChild<QToolButton *>(QStringLiteral("addressFilter"));
    ASSERT_TRUE(address);
    EXPECT_TRUE(address->isVisible());
    EXPECT_TRUE(address->text().contains(QStringLiteral("A7")));

    QTest::mouseClick(address, Qt::LeftButton);
    waitIdle(&page);
    EXPECT_FALSE(address->isVisible());
    // Pressing the button drops the address alone; the interval stays, so all eight rows return.
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 8 из 8"));
}

// Until the first "Обновить" the grid says what to do instead of counting
// nothing, but not while the journal is being made; an empty journal
// afterwards is counted as such.
TEST_F(EventJournalPageTest, SaysWhatToDoUntilTheFirstRefresh)
{
    const auto *hint = grid->findChild<QLabel *>(QStringLiteral("emptyHint"));
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Выберите даты и нажмите «Обновить» (F5)"));
    // The hint lies over the grid, so its position is checked too: it has to be within the part
    // the user sees.
    EXPECT_TRUE(grid->viewport()->rect().contains(hint->geometry().center()));
    EXPECT_EQ(shownCount(), QString());

    startRefresh(kDay20, kDay20); // not while the journal is being made
    EXPECT_FALSE(hint->isVisible());
    press(&page, QStringLiteral("refreshButton")); // "Отмена"
    // No journal has been completed yet, so after the cancel the hint is still the right thing to
    // show.
    EXPECT_TRUE(hint->isVisible());

    refresh(kDay20, kDay20);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 0 из 0"));
}

// Every action of the page by the keyboard, on the page as the active window.
TEST_F(EventJournalPageTest, KeysRefreshCancelFindAndReachTheFields)
{
    page.activateWindow();
    // Shortcuts and focus need the active window; without this wait the keys below could go
    // nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QPushButton *refreshButton = button("refreshButton");
    EXPECT_EQ(refreshButton->toolTip(), QStringLiteral("Обновить — F5\nОтмена — Esc"));
    EXPECT_EQ(searchField()->toolTip(), QStringLiteral("Поиск — Ctrl+F"));

    QTest::keyClick(&page, Qt::Key_Escape); // nothing to cancel: nothing starts
    EXPECT_EQ(refreshButton->text(), QStringLiteral("Обновить"));
    page.findChild<QDateEdit *>(QStringLiteral("fromDate"))->setDate(kDay18);
    QTest::keyClick(&page, Qt::Key_F5);
    EXPECT_EQ(refreshButton->text(), QStringLiteral("Отмена"));
    QTest::keyClick(&page, Qt::Key_F5); // F5 never cancels
    EXPECT_EQ(refreshButton->text(), QStringLiteral("Отмена"));
    QTest::keyClick(&page, Qt::Key_Escape);
    EXPECT_EQ(refreshButton->text(), QStringLiteral("Обновить"));
    QTest::keyClick(&page, Qt::Key_F5);
    waitIdle(&page);
    EXPECT_EQ(shownCount(), QStringLiteral("Показано 6 из 6"));

    const struct
    {
        const char *what;
        // The letters with Alt are Cyrillic, their character codes serving as key codes. Ctrl+F
        // and Alt+П both lead to the search field.
        QKeyCombination key;
        QWidget *focused;
    } keys[] = {
        {"Ctrl+F", Qt::CTRL | Qt::Key_F, searchField()},
        {"Alt+И", Qt::ALT | Qt::Key(u'И'), page.findChild<QDateEdit *>(QStringLiteral("fromDate"))},
        {"Alt+К", Qt::ALT | Qt::Key(u'К'), choice("concentratorFilter")},
        {"Alt+П", Qt::ALT | Qt::Key(u'П'), searchField()},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.what);
        // Focus goes back to the grid each time, so a key that does nothing cannot pass on the
        // focus left by the case before.
        grid->setFocus();
        // With its text: testlib spells only ASCII keys itself.
        const QString text = QChar(char16_t(k.key.key())).toLower();
        QTest::sendKeyEvent(QTest::Click, &page, k.key.key(), text, k.key.keyboardModifiers());
        EXPECT_EQ(QApplication::focusWidget(), k.focused);
    }
}

// A cut cell or title shows its whole text in a tool tip; one that fits
// shows none.
TEST_F(EventJournalPageTest, CutCellsAndTitlesShowTheirTextAsATip)
{
    refresh(kDay18, kDay19);
    // Sorting by channel puts the rows in the order the indexes below rely on: the switch-on is
    // row 1, B2 with "Лифт;2" row 3 and A7 with "Подъезд 1" row 5. It also adds the mark expected
    // in the title's tip.
    clickTitle(grid, 3);
    grid->setColumnWidth(3, 30);
    const auto cellCentre = [&](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    // Closed rows: an open one's cells say so instead.
    EXPECT_EQ(tipAt(grid->viewport(), cellCentre(1, 6)), QString()); // "" fits
    EXPECT_EQ(tipAt(grid->viewport(), cellCentre(3, 2)), QString()); // "B2" fits
    const QString channel = grid->model()->index(5, 3).data().toString();
    EXPECT_TRUE(tipAt(grid->viewport(), cellCentre(5, 3)).contains(channel)) << channel.toStdString();
    QHeaderView *header = grid->horizontalHeader();
    // Five pixels into the section and halfway down, clear of the edge that is used for resizing.
    const QPoint title(header->sectionViewportPosition(3) + 5, header->height() / 2);
    EXPECT_TRUE(tipAt(header->viewport(), title).contains(QStringLiteral("Канал (A)")));
}

TEST_F(EventJournalPageTest, ADoubleClickOnATitlesEdgeFitsTheColumn)
{
    refresh(kDay18, kDay19);
    grid->setColumnWidth(2, 20);
    QHeaderView *header = grid->horizontalHeader();
    // The section's last pixel, where the header takes the mouse for a change of width and not for
    // a click on the title.
    const QPoint edge(header->sectionViewportPosition(2) + header->sectionSize(2) - 1, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, edge);
    // "КОНЦЕНТРАТОР" is the longest address in these logs, so a column fitted to its contents is
    // at least that wide.
    EXPECT_GE(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance(QStringLiteral("КОНЦЕНТРАТОР")));
    EXPECT_EQ(title(grid, 2), QStringLiteral("Адрес")); // no sort
}

TEST_F(EventJournalPageTest, TabLeavesTheGrid)
{
    refresh(kDay18, kDay19);
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    grid->setFocus();
    clickRow(grid, 2);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // A Qt table by default moves to the next cell on Tab, which would hold keyboard users inside
    // the grid; here the focus must go on and the current row stay.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

} // namespace
