// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/journalgrid.h"

#include "journals/eventjournal.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr int kWaitMs = 5000;
constexpr int kManyRows = 300000; // several slices of rows
const QStringList kTitles{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
const QStringList kSamples(Journal::kColumns, QStringLiteral("00000"));

// A journal whose rows show nothing in their first column but the texts
// given, one a row from the first: system rows whose time text does not
// read.
std::shared_ptr<EventJournal> journalOf(int rows, const QStringList &texts = {})
{
    auto journal = std::make_shared<EventJournal>();
    for (int row = 0; row < rows; ++row) {
        EventRow event;
        event.kind = RowKind::SystemEvent;
        if (row < texts.size())
            event.startText = journal->textId(texts[row]);
        journal->appendRow(event);
    }
    return journal;
}

// A journal of rows whose last shows "last".
std::shared_ptr<const Journal> lastMarked(int rows)
{
    auto journal = journalOf(rows);
    if (rows > 0)
        journal->row(rows - 1).startText = journal->textId(u"last");
    return journal;
}

// A journal of hundreds of thousands of rows reaches the grid over a few turns
// of the event loop, whole in the end, the current row kept all along.
TEST(JournalGrid, ManyRowsArriveInSlicesAndAllOfThemInTheEnd)
{
    struct Case
    {
        const char *name;
        bool listed; // the rows as a vector rather than the journal's own order
    };
    for (const Case &c : {Case{"log order", false}, Case{"listed", true}}) {
        SCOPED_TRACE(c.name);
        JournalGrid grid(false, kTitles, kSamples, {}, nullptr);
        grid.resize(600, 300);
        grid.show();
        grid.setCurrentIndex(grid.model()->index(2, 0));
        QSignalSpy chosen(&grid, &JournalGrid::rowChosen);
        JournalRows rows;
        if (c.listed) {
            QVector<int> reversed(kManyRows);
            std::iota(reversed.rbegin(), reversed.rend(), 0);
            rows = std::make_shared<const QVector<int>>(std::move(reversed));
        }
        grid.showJournal(lastMarked(kManyRows), rows, {});
        EXPECT_TRUE(grid.isAddingRows());
        EXPECT_LT(grid.model()->rowCount(), kManyRows);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.isAddingRows(); }, kWaitMs));
        EXPECT_EQ(grid.model()->rowCount(), kManyRows);
        EXPECT_EQ(grid.currentIndex().row(), 2);
        const int last = c.listed ? 0 : kManyRows - 1;
        EXPECT_EQ(grid.model()->index(last, 0).data().toString(), QStringLiteral("last"));
        EXPECT_TRUE(chosen.isEmpty());
    }
}

// No column shows more than 1000 characters of a cell: cells of that length
// and one either side show whole or cut to their beginning and "…" (the
// journal keeps them whole).
TEST(JournalGrid, CellsShowWholeUpTo1000Characters)
{
    QStringList cells;
    for (const QChar c : {QChar(u'Я'), QChar(u'a')}) {
        for (const qsizetype size : {999, 1000, 1001})
            cells << QString(size, c);
    }
    JournalGrid grid(false, kTitles, kSamples, {}, nullptr);
    grid.showJournal(journalOf(int(cells.size()), cells), nullptr, {});
    for (int i = 0; i < cells.size(); ++i) {
        const QString &cell = cells[i];
        EXPECT_EQ(grid.model()->index(i, 0).data().toString(), cell.size() <= 1000 ? cell : cell.left(999) + u'…')
            << cell.size();
        EXPECT_EQ(grid.journal().cellText(i, 0), cell);
    }
}

// Before the first journal the grid shows four empty rows under its titles;
// a journal shows its sort as the header's sort indicator and its title's
// mark, and only its rows.
TEST(JournalGrid, EmptyRowsFirstThenTheJournalUnderItsSort)
{
    JournalGrid grid(false, kTitles, kSamples, {}, nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 4);
    EXPECT_EQ(grid.currentRow(), JournalTableModel::kEmptyRow);
    EXPECT_EQ(grid.titles(), kTitles);
    grid.showJournal(journalOf(2, {"b", "a"}), std::make_shared<const QVector<int>>(QVector<int>{1, 0}), {0, true});
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "a");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "1 (D)");
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// The text columns share what the others leave by what their rows on screen
// need: a long text is shown whole while there is room for it, and takes
// what there is when there is less; the columns fill the grid either way.
TEST(JournalGrid, TextColumnsShareByTheTextsOnScreen)
{
    const QString longText(60, u'ж');
    JournalGrid grid(false, kTitles, kSamples, {0, 1}, nullptr);
    grid.showJournal(journalOf(3, {"a", longText, "b"}), nullptr, {});
    grid.show();
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int needed = grid.fontMetrics().horizontalAdvance(longText) + 2 * margin;
    int others = 0;
    for (int column = 2; column < Journal::kColumns; ++column)
        others += grid.columnWidth(column);
    for (const bool room : {true, false}) {
        SCOPED_TRACE(room);
        const int viewportWidth = others + (room ? needed * 3 / 2 : needed / 2);
        grid.resize(viewportWidth + 2 * grid.frameWidth(), 300);
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.viewport()->width(), viewportWidth);
        int all = 0;
        for (int column = 0; column < Journal::kColumns; ++column)
            all += grid.columnWidth(column);
        EXPECT_EQ(all, viewportWidth);
        if (room)
            EXPECT_GE(grid.columnWidth(0), needed);
        else
            EXPECT_GT(grid.columnWidth(0), grid.columnWidth(1));
    }
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// The rows of a long journal that come below those shown leave the grid's
// picture as it is: one paint for a new journal, not one for each slice.
// Rows that come into an empty grid are painted.
TEST(JournalGrid, PaintsOnceForRowsComingBelowThoseShown)
{
    struct Case
    {
        const char *name;
        int rowsBefore;
        int rowsAfter;
    };
    for (const Case &c : {Case{"a longer journal", kManyRows, 2 * kManyRows}, Case{"after an empty one", 0, 3}}) {
        SCOPED_TRACE(c.name);
        JournalGrid grid(false, kTitles, kSamples, {}, nullptr);
        grid.resize(600, 300);
        grid.show();
        grid.showJournal(lastMarked(c.rowsBefore), nullptr, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.isAddingRows(); }, kWaitMs));
        QTest::qWait(50);
        const PaintCounter counter(grid.viewport());
        grid.showJournal(lastMarked(c.rowsAfter), nullptr, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.isAddingRows(); }, kWaitMs));
        QTest::qWait(50);
        EXPECT_EQ(counter.paints, 1);
    }
}

} // namespace
