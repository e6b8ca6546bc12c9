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

} // namespace
