// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingstabstest.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>

#include <gtest/gtest.h>

using GeneralSettingsPageTest = SettingsTabsTest;

// Numbers outside a box's choices still open the page: 9 shows the first sensitivity, "2", while 7
// leaves the second box with nothing chosen, and saving then writes 2 and 0.
TEST_F(GeneralSettingsPageTest, GeneralSettingsShowAndSaveWhatTheFileHolds)
{
    card.writeText(kGlobal, QStringLiteral("9\n7\n"));
    start();
    EXPECT_EQ(control<QComboBox>("sensitivityChoice")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(control<QComboBox>("returnToNormalChoice")->currentIndex(), -1);
    click("saveGeneralButton");
    EXPECT_EQ(card.read(kGlobal), QByteArray("2\r\n0\r\n"));

    // The saved numbers follow the box positions: sensitivity is the position plus 2, so 2 gives
    // 4; the other is the position plus 1, so 1 gives 2, and the empty -1 above gave 0.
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
    // The whole list is compared, so a second report at start would fail too. The outline on the
    // next line shows that the broken file does not keep the catalogue from loading.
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

// By the keyboard alone: Alt with a label's letter reaches its field, Ctrl+S
// saves the tab shown, Enter presses the focused button.
TEST_F(GeneralSettingsPageTest, MnemonicsCtrlSAndEnterSaveTheTabShown)
{
    start();
    form->activateWindow();
    // Keyboard focus and shortcuts need an active window, so the test stops here if the window
    // system does not activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    control<QTabWidget>("settingsTabs")->setCurrentIndex(kGeneralTab);
    auto *sensitivity = control<QComboBox>("sensitivityChoice");
    QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(u'Ч'), QStringLiteral("ч"), Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), sensitivity);
    QTest::keyClick(sensitivity, Qt::Key_Down);
    EXPECT_EQ(control<QPushButton>("saveGeneralButton")->toolTip(), QStringLiteral("Сохранить — Ctrl+S"));
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    // One step down leads to "4"; the second number was not touched and is saved as 2.
    EXPECT_EQ(card.read(kGlobal), QByteArray("4\r\n2\r\n"));

    control<QComboBox>("returnToNormalChoice")->setCurrentIndex(0);
    auto *save = control<QPushButton>("saveGeneralButton");
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(card.read(kGlobal), QByteArray("4\r\n1\r\n"));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    control<QTabWidget>("settingsTabs")->setCurrentIndex(kServiceFilesTab);
    dialogs.messageAnswers.enqueue(true); // the sort's question about the first group
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); // the catalogue's save, not the general one's
    // Searched for with contains(), because the question answered above stands in the same list.
    EXPECT_TRUE(dialogs.texts().contains(kSaved)) << dialogs.texts().join(u'|').toStdString();
}

// Another program saves "pb.dat" while the page shows it: the save is refused
// and names the file, nothing is overwritten; on the user's word the page
// reads the file again, and the unsaved edits of a catalogue stay.
TEST_F(GeneralSettingsPageTest, FileSavedElsewhereIsNamedAndReadAgainOnTheUsersWord)
{
    start();
    const QModelIndex post = model->index(0, 0, model->index(0, 0));
    ASSERT_TRUE(model->setData(post, QStringLiteral("Пост 9")));
    const QStringList edited = outline();
    const QByteArray elsewhere = "4\r\n1\r\n";
    QFile pb(card.path(kGlobal));
    ASSERT_TRUE(pb.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(pb.write(elsewhere), elsewhere.size());
    // Closing flushes the buffered bytes, so the page's next look at the file meets the new
    // content.
    pb.close();

    auto *sensitivity = control<QComboBox>("sensitivityChoice");
    sensitivity->setCurrentIndex(0);
    dialogs.messageAnswers.enqueue(false);
    click("saveGeneralButton");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Question);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("«pb.dat»"))) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(card.read(kGlobal), elsewhere);
    // After "no" the box keeps the user's unsaved choice, not the 4 that the file now holds.
    EXPECT_EQ(sensitivity->currentText(), QStringLiteral("2"));

    // "Yes" reads the file instead of saving it: the box goes from "2" to "4", and the other
    // program's bytes stay.
    dialogs.messageAnswers.enqueue(true);
    click("saveGeneralButton");
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(card.read(kGlobal), elsewhere);
    EXPECT_EQ(sensitivity->currentText(), QStringLiteral("4"));
    EXPECT_EQ(control<QComboBox>("returnToNormalChoice")->currentText(), QStringLiteral("Да"));
    EXPECT_EQ(outline(), edited);

    // The page has taken in the new content, so this save raises no third question: position 1 is
    // written as 3, and the 1 just read is kept.
    sensitivity->setCurrentIndex(1);
    click("saveGeneralButton");
    EXPECT_EQ(card.read(kGlobal), QByteArray("3\r\n1\r\n"));
    EXPECT_EQ(dialogs.shown.size(), 2);
}
