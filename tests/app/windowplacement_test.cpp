// SPDX-License-Identifier: GPL-3.0-or-later
// The window opens where the user closed it last; at first use it takes its
// design size within the screen it opens on.
#include "startedwindow.h"

#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// The window's settings as the program keeps them, under the run's folder.
void forgetPlace()
{
    QSettings(QStringLiteral("Mirtan"), QStringLiteral("mirtan")).clear();
}

// A window on a card, closed by the user at the place given.
void closeAt(const QRect &place)
{
    TempCard card;
    writeCatalogues(card);
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("naimen.dat")));
    form.setGeometry(place);
    ASSERT_TRUE(form.close());
}

} // namespace

TEST(windowPlacement, FirstUseFitsTheScreenAndLaterTheLastPlaceIsKept)
{
    forgetPlace();
    ScriptedDialogs dialogs;
    const QRect screen = MainWindow(dialogs).screen()->availableGeometry();
    {
        MainWindow first(dialogs);
        EXPECT_EQ(first.size(), QSize(860, 585).boundedTo(screen.size()));
        EXPECT_TRUE(screen.contains(first.geometry()));
        EXPECT_EQ(first.geometry().center().x(), screen.center().x());
    }
    const QRect place(screen.topLeft() + QPoint(10, 20), QSize(700, 500).expandedTo(MainWindow(dialogs).minimumSize()));
    closeAt(place);
    MainWindow reopened(dialogs);
    EXPECT_EQ(reopened.geometry(), place);
    forgetPlace();
}

// A place on a screen no longer there: the window comes back onto one that is.
TEST(windowPlacement, APlaceOffEveryScreenComesBackOnScreen)
{
    forgetPlace();
    ScriptedDialogs dialogs;
    const QRect screen = MainWindow(dialogs).screen()->availableGeometry();
    closeAt(QRect(screen.right() + 3000, screen.bottom() + 3000, 800, 540));
    MainWindow reopened(dialogs);
    EXPECT_TRUE(screen.intersects(reopened.geometry()));
    forgetPlace();
}
