// SPDX-License-Identifier: GPL-3.0-or-later
// An interval whose first day lies after its last: each page of the window
// says so beside its pickers and runs nothing until the days are in order.
#include "cardfolder.h"
#include "startedwindow.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(reversedInterval, IsToldBesideThePickersAndRunsNothing)
{
    TempCard card;
    copyDemoCard(card.dir());
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("pb.dat")));
    ASSERT_TRUE(form.isVisible());
    const QStringList shownAtStart = dialogs.texts();
    const int tabs[] = {kEventsTab, kCallsTab, kStatisticsTab};
    for (const int tab : tabs) {
        SCOPED_TRACE(tab);
        form.findChild<QTabWidget *>(QStringLiteral("topTabs"))->setCurrentIndex(tab);
        QWidget *page = form.findChild<QTabWidget *>(QStringLiteral("topTabs"))->widget(tab);
        auto *first = page->findChild<QDateEdit *>(QStringLiteral("fromDate"));
        auto *last = page->findChild<QDateEdit *>(QStringLiteral("toDate"));
        auto *warning = page->findChild<QLabel *>(QStringLiteral("intervalWarning"));
        auto *refresh = page->findChild<QPushButton *>(QStringLiteral("refreshButton"));
        ASSERT_TRUE(warning);
        EXPECT_FALSE(warning->isVisible());

        first->setDate(last->date().addDays(1));
        EXPECT_TRUE(warning->isVisible());
        EXPECT_EQ(warning->text(), QStringLiteral("Начало интервала позже конца"));
        EXPECT_EQ(last->accessibleDescription(), warning->text());
        QTest::mouseClick(refresh, Qt::LeftButton);
        EXPECT_EQ(refresh->text(), QStringLiteral("Обновить")); // "Отмена" once work runs

        first->setDate(last->date());
        EXPECT_FALSE(warning->isVisible());
        EXPECT_EQ(last->accessibleDescription(), QString());
    }
    EXPECT_EQ(dialogs.texts(), shownAtStart); // nothing ran to report on
}
