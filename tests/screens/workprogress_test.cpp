// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/workprogress.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 2000;

// Long work starting and ending moves nothing on the page: the bar's room
// stays while it is hidden.
TEST(WorkProgress, KeepsItsRoomWhileHidden)
{
    QWidget page;
    auto *above = new QWidget(&page);
    auto *bar = new WorkProgress(&page);
    auto *column = new QVBoxLayout(&page);
    column->addWidget(above, 1);
    column->addWidget(bar);
    page.resize(300, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QRect before = above->geometry();

    bar->workStarted();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(above->geometry(), before);

    bar->workEnded();
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(above->geometry(), before);
}

} // namespace
