// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingstabstest.h"

#include <gtest/gtest.h>

using GeneralSettingsPageTest = SettingsTabsTest;

TEST_F(GeneralSettingsPageTest, GeneralSettingsShowAndSaveWhatTheFileHolds)
{
    card.writeText(kGlobal, QStringLiteral("9\n7\n"));
    start();
    EXPECT_EQ(control<QComboBox>("sensitivityChoice")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(control<QComboBox>("returnToNormalChoice")->currentIndex(), -1);
    click("saveGeneralButton");
    EXPECT_EQ(card.read(kGlobal), QByteArray("2\r\n0\r\n"));

    control<QComboBox>("sensitivityChoice")->setCurrentIndex(2);
    control<QComboBox>("returnToNormalChoice")->setCurrentIndex(1);
    click("saveGeneralButton");
    EXPECT_EQ(card.read(kGlobal), QByteArray("4\r\n2\r\n"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(GeneralSettingsPageTest, UnreadableGeneralSettingsAreReportedOnceAndRepairedBySaving)
{
    card.writeText(kGlobal, QStringLiteral("x\n1\n"));
    start();
    EXPECT_EQ(startMessages, QStringList{QStringLiteral("Файл \"pb.dat\": Invalid numeric input.")});
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Охрана:Пост 2,Пост 1"), QStringLiteral("Диспетчер:Лифт")}));

    auto *topTabs = control<QTabWidget>("topTabs");
    topTabs->setCurrentIndex(0);
    topTabs->setCurrentIndex(kSettingsTab);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(model->rowCount(), 2);
    click("saveGeneralButton");
    EXPECT_EQ(card.read(kGlobal), QByteArray("2\r\n1\r\n"));
}
