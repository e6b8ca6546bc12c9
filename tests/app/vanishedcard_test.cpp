// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalpagetest.h"
#include "nullaudio.h"
#include "screens/journal/calljournalpage.h"
#include "screens/journal/eventjournalpage.h"
#include "screens/journal/journalgrid.h"
#include "screens/player/mediaplayer.h"
#include "screens/settings/concentratorpage.h"
#include "screens/statistics/statisticspage.h"
#include "startedwindow.h"
#include "tempcard.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The card pulled while the program runs, or pulled with its mount point left
// behind as an empty folder: every action goes on without a crash, says
// clearly what it could not do, and writes nothing anywhere.
namespace {

// In both cases the files are gone, but MountPointLeft has an empty folder at the same path, so
// the path existing does not prove that the card is there. The same message is expected for both.
enum class Pulled { Gone, MountPointLeft };

// Each test begins with all pages filled from a card that has since been pulled, acts on them, and
// reads the messages through expectErrors(). TearDown() then checks for every test that nothing
// was written.
class PulledCard : public ::testing::TestWithParam<Pulled>
{
protected:
    // A running program on a full card, a recording open, then the card pulled.
    void SetUp() override
    {
        ASSERT_EQ(ensureNullAudio(), QString());
        writeCatalogues(card);
        card.writeText(QStringLiteral("pb.dat"), QStringLiteral("3\n1\n"));
        card.writeText(QStringLiteral("102.dat"), QStringLiteral("1\n1\n255\n255\n1\n255\n255\n255\n255\n"
                                                                 "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"));
        card.write(QStringLiteral("rec.wav"), wav(1000));
        // One record for each journal: the second line, which names "rec.wav", becomes the only
        // call, and the first the only event. The tests compare the grids and the call total with
        // exactly these.
        card.writeText(QStringLiteral("15-01-18.log"),
                       QStringLiteral("10:00:00 0 0 4 0\n10:01:00 2 1 1 0 rec.wav A5 Кабина\n"));
        startUp(form, dialogs, card.path(QStringLiteral("naimen.dat")));
        ASSERT_TRUE(form.isVisible());
        // Every page is filled while the card is still there, since the tests check that the pages
        // keep what they showed. The statistics are waited for, so that their refresh is over
        // before the folder goes.
        showTab("settingsTabs", kConcentratorsTab);
        refresh(page<EventJournalPage>());
        refresh(page<CallJournalPage>());
        press(page<StatisticsPage>(), QStringLiteral("refreshButton"));
        waitUntilRefreshed(page<StatisticsPage>());
        clickRow(gridOf(page<CallJournalPage>()), 1);
        // The player must be enabled now, or finding it disabled after the card is pulled would
        // prove nothing.
        ASSERT_TRUE(player()->isEnabled());
        for (const auto &shown : dialogs.shown) // the card prompt and the configured concentrators' warning
            ASSERT_NE(shown.icon, Dialogs::Icon::Error) << shown.text.toStdString();

#ifdef Q_OS_WIN
        // A card on Windows is a drive letter, which goes with the card; and
        // wine gives a folder made anew the file index of the one removed.
        if (GetParam() == Pulled::MountPointLeft)
            GTEST_SKIP() << "no mount point is left behind on Windows";
#endif
        ASSERT_TRUE(QDir(card.dir()).removeRecursively());
        if (GetParam() == Pulled::MountPointLeft) {
            ASSERT_TRUE(QDir().mkdir(card.dir()));
        }
        dialogs.shown.clear();
        gone = QStringLiteral("Не найдена папка карты \"%1\"").arg(card.dir());
    }
    void TearDown() override
    {
        // A skipped case returns from SetUp() before the card is removed, so its folder is rightly
        // still there and the checks below would fail.
        if (IsSkipped())
            return;
        // Hidden and system entries are listed too, so a leftover temporary file with a hidden
        // name would also be noticed.
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        const QStringList left = GetParam() == Pulled::MountPointLeft ? QStringList({QDir(card.dir()).dirName()})
                                                                      : QStringList();
        EXPECT_EQ(QDir(parent.path()).entryList(all), left); // the card's folder not made again
        // Listing a folder that does not exist gives an empty list, so this line has effect for
        // MountPointLeft; for Gone the line above does the work.
        EXPECT_EQ(QDir(card.dir()).entryList(all), QStringList()); // nor written into
        EXPECT_TRUE(dialogs.asked.isEmpty());
    }

    template <typename Page>
    QWidget *page() const
    {
        return form.findChild<Page *>();
    }
    MediaPlayer *player() const { return page<CallJournalPage>()->findChild<MediaPlayer *>(QStringLiteral("player")); }
    void showTab(const char *tabs, int index) { form.findChild<QTabWidget *>(QLatin1String(tabs))->setCurrentIndex(index); }
    void pressOnTab(const char *tab, const char *button)
    {
        QTest::mouseClick(form.findChild<QWidget *>(QLatin1String(tab))->findChild<QPushButton *>(QLatin1String(button)),
                          Qt::LeftButton);
    }
    void runMenu(const char *item)
    {
        // The action is triggered directly, without opening the menu, which would wait for the
        // user.
        page<ConcentratorPage>()->findChild<QMenu *>(QStringLiteral("listMenu"))->findChild<QAction *>(QLatin1String(item))->trigger();
    }
    QStringList listed() const
    {
        QStringList items;
        const auto *list = page<ConcentratorPage>()->findChild<QListWidget *>(QStringLiteral("concentratorList"));
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // The messages shown since the last look: errors beginning with heads, in order.
    void expectErrors(const QStringList &heads)
    {
        // The count is checked first because the loop indexes the messages by position. Only the
        // beginnings are compared, as some messages go on with a reason given by the system. An
        // empty list demands that nothing was shown, and the clearing at the end lets each call
        // cover just the steps since the one before.
        ASSERT_EQ(dialogs.shown.size(), heads.size()) << dialogs.texts().join(u'|').toStdString();
        for (int i = 0; i < heads.size(); ++i) {
            EXPECT_EQ(dialogs.shown[i].icon, Dialogs::Icon::Error) << dialogs.shown[i].text.toStdString();
            EXPECT_TRUE(dialogs.shown[i].text.startsWith(heads[i])) << dialogs.shown[i].text.toStdString();
        }
        dialogs.shown.clear();
    }
    // The order matters: the card folder is made inside parent, which lets TearDown() see from
    // outside whether it was made again, and the window, declared after the card and the dialogs,
    // is destroyed before them.
    QTemporaryDir parent;
    TempCard card{parent.path()};
    ScriptedDialogs dialogs;
    MainWindow form{dialogs};
    QString gone;
};

TEST_P(PulledCard, JournalsSaySoAndKeepWhatTheyShow)
{
    showTab("topTabs", kEventsTab);
    refresh(page<EventJournalPage>());
    expectErrors({gone});
    EXPECT_EQ(shownColumn(gridOf(page<EventJournalPage>()), 3), QStringList({"Включение"}));

    showTab("topTabs", kCallsTab);
    JournalGrid *calls = gridOf(page<CallJournalPage>());
    refresh(page<CallJournalPage>());
    expectErrors({gone});
    EXPECT_EQ(shownColumn(calls, 8), QStringList({"rec.wav"}));
    doubleClickRow(calls, 1); // its recording is gone with the card: nothing to open or play
    EXPECT_FALSE(player()->isEnabled());
    EXPECT_FALSE(page<CallJournalPage>()->findChild<QPushButton *>(QStringLiteral("exportButton"))->isEnabled());
    expectErrors({});
}

TEST_P(PulledCard, StatisticsSaySoAndKeepWhatTheyShow)
{
    showTab("topTabs", kStatisticsTab);
    const auto *totals = page<StatisticsPage>()->findChild<QLabel *>(QStringLiteral("totalsLabel"));
    // The text is kept before the refresh to compare with afterwards; the check for one call makes
    // sure that it holds real figures and not a blank label.
    const QString shown = totals->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Звонков: 1."))) << shown.toStdString();
    press(page<StatisticsPage>(), QStringLiteral("refreshButton"));
    waitUntilRefreshed(page<StatisticsPage>());
    expectErrors({gone});
    EXPECT_EQ(totals->text(), shown);
}

TEST_P(PulledCard, SettingsSaysTheCardIsGoneOrWhichFileItCouldNotRead)
{
    showTab("settingsTabs", kGeneralTab);
    pressOnTab("generalSettingsTab", "saveGeneralButton");
    expectErrors({gone});
    showTab("settingsTabs", kServiceFilesTab);
    pressOnTab("catalogueTab", "saveCatalogueButton");
    expectErrors({gone});

    showTab("topTabs", kEventsTab);
    showTab("topTabs", kSettingsTab); // reloads the catalogue
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning); // configured concentrators
    // The warning is taken off once checked, as expectErrors() accepts nothing but errors.
    dialogs.shown.removeFirst();
    expectErrors({QStringLiteral("Файл: %1 не найден").arg(card.path(QStringLiteral("ggs.dat")))});
    pressOnTab("catalogueTab", "saveCatalogueButton"); // nothing loaded: nothing to save
    expectErrors({QStringLiteral("Не удалось сохранить файл: ")});
}

TEST_P(PulledCard, ConcentratorsAreNeitherSavedNorChanged)
{
    pressOnTab("concentratorsTab", "saveConcentratorButton");
    expectErrors({gone});
    showTab("settingsTabs", kGeneralTab);
    showTab("settingsTabs", kConcentratorsTab); // reloads the catalogue lists
    expectErrors({QStringLiteral("Не удалось прочитать файл \"%1\": ").arg(card.path(QStringLiteral("dvx.dat")))});
    pressOnTab("concentratorsTab", "saveConcentratorButton");
    expectErrors({gone});

    for (const char *operation : {"addAction", "copyAction", "renameAction", "deleteAction"}) {
        SCOPED_TRACE(operation);
        // Both answers are queued for every operation, whether it asks or not, so none can stop
        // merely for want of one. They are the same in each round, so one left over changes
        // nothing.
        dialogs.inputs << QStringLiteral("5");
        dialogs.messageAnswers << true;
        runMenu(operation);
        expectErrors({gone});
        // "2" is the concentrator of "102.dat", listed before the card was pulled; no operation
        // may add, rename or remove an entry when it could not reach the card.
        EXPECT_EQ(listed(), QStringList({"2"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Card, PulledCard, testing::Values(Pulled::Gone, Pulled::MountPointLeft),
                         [](const testing::TestParamInfo<Pulled> &pulled) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; without this function the cases would be called 0 and 1.
                             return pulled.param == Pulled::Gone ? "Gone" : "MountPointLeft";
                         });

} // namespace
