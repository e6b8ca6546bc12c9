// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalgrid.h"

#include "journaltable.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr int kWaitMs = 5000;
constexpr int kManyRows = 300000; // several slices of rows
const QStringList kTitles{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
const QVector<int> kWidths(JournalTable::kColumns, 40);

std::shared_ptr<const JournalTable> tableOf(int dataRows)
{
    auto table = std::make_shared<JournalTable>();
    table->setTitles(kTitles);
    table->setRowCount(dataRows + 1);
    table->setCell(dataRows, 0, QStringLiteral("last"));
    return table;
}

// A journal of hundreds of thousands of rows reaches the grid over a few turns
// of the event loop, whole in the end, the current row kept all along.
TEST(JournalGrid, ManyRowsArriveInSlicesAndAllOfThemInTheEnd)
{
    struct Case
    {
        const char *name;
        bool listed; // the rows as a vector rather than the table's own order
    };
    for (const Case &c : {Case{"log order", false}, Case{"listed", true}}) {
        SCOPED_TRACE(c.name);
        JournalGrid grid(false, kTitles, kWidths, {}, nullptr);
        grid.resize(600, 300);
        grid.show();
        grid.setCurrentIndex(grid.model()->index(2, 0));
        QSignalSpy chosen(&grid, &JournalGrid::rowChosen);
        JournalRows rows;
        if (c.listed) {
            QVector<int> reversed(kManyRows);
            std::iota(reversed.rbegin(), reversed.rend(), 1);
            rows = std::make_shared<const QVector<int>>(std::move(reversed));
        }
        grid.showTable(tableOf(kManyRows), kTitles, rows);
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
// and one either side, narrow and wide, show whole or cut to their beginning
// and "…" (the table keeps them whole).
TEST(JournalGrid, CellsShowWholeUpTo1000Characters)
{
    auto table = std::make_shared<JournalTable>();
    table->setTitles(kTitles);
    QStringList cells;
    for (const QChar c : {QChar(u'Я'), QChar(u'日')}) {
        for (const qsizetype size : {999, 1000, 1001})
            cells << QString(size, c);
    }
    for (int i = 0; i < cells.size(); ++i)
        table->setCell(i + 1, 0, cells[i]);
    table->setRowCount(int(cells.size()) + 1);
    JournalGrid grid(false, kTitles, kWidths, {}, nullptr);
    grid.showTable(table, kTitles, nullptr);
    for (int i = 0; i < cells.size(); ++i) {
        const QString &cell = cells[i];
        EXPECT_EQ(grid.model()->index(i, 0).data().toString(), cell.size() <= 1000 ? cell : cell.left(999) + u'…')
            << cell.size();
        EXPECT_EQ(grid.table().cell(i + 1, 0), cell);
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
        JournalGrid grid(false, kTitles, kWidths, {}, nullptr);
        grid.resize(600, 300);
        grid.show();
        grid.showTable(tableOf(c.rowsBefore), kTitles, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.isAddingRows(); }, kWaitMs));
        QTest::qWait(50);
        const PaintCounter counter(grid.viewport());
        grid.showTable(tableOf(c.rowsAfter), kTitles, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.isAddingRows(); }, kWaitMs));
        QTest::qWait(50);
        EXPECT_EQ(counter.paints, 1);
    }
}

} // namespace
