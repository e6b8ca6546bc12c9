// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "cardfolder.h"
#include "journalpagetest.h"
#include "journals/calljournal.h"
#include "journals/journalcsv.h"
#include "programrun.h"
#include "screens/cardcheck/cardcheckdialog.h"
#include "screens/journal/calljournalpage.h"
#include "screens/journal/eventjournalpage.h"
#include "screens/journal/journalgrid.h"
#include "startedwindow.h"
#include "tempcard.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The card given on the command line, and the verbs' output beside the pages'.
namespace {

// Opens the main window on a fresh copy of the demo card for each test. The folder is preset
// before startUp, which therefore gets an empty path.
class DemoCardWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyDemoCard(folder.path());
        form.setCardFolder(folder.path());
        startUp(form, dialogs, QString());
        dialogs.shown.clear(); // the configured concentrators' warning
    }

    // Exports through the page as a user would. The answer to the save prompt is queued before the
    // button is pressed, and the file is read only once the page is idle again. A file that cannot
    // be opened gives empty bytes, so callers must check for that.
    QByteArray exportEvents()
    {
        auto *page = form.findChild<EventJournalPage *>();
        refresh(page);
        const QString path = out.filePath(QStringLiteral("events.csv"));
        dialogs.saveFiles.enqueue(path);
        press(page, QStringLiteral("exportButton"));
        waitIdle(page);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order: the window goes first, while the dialogs it refers
    // to and the folders still exist.
    QTemporaryDir folder;
    QTemporaryDir out;
    ScriptedDialogs dialogs;
    MainWindow form{dialogs};
};

} // namespace

TEST(CardPath, PresetCardOpensWithoutAskingForIt)
{
    TempCard card;
    // The catalogues are needed for the window to open; the next test leaves them out and is
    // refused.
    writeCatalogues(card);
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    form.setCardFolder(card.dir());
    startUp(form, dialogs, QString());

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.card().folder(), card.dir());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // No file filter recorded means that no file prompt was shown.
    EXPECT_TRUE(dialogs.filters.isEmpty());
    EXPECT_TRUE(form.findChild<EventJournalPage *>());
}

TEST(CardPath, PresetCardWithoutItsCataloguesIsRefusedAsAChosenOne)
{
    TempCard card;
    // Only one of the three files is written, so the message must name the other two.
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n"));
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    form.setCardFolder(card.dir());
    startUp(form, dialogs, QString());

    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Не найдены необходимые файлы конфигурации.\r\n"
                                                          "Работа программы будет завершена\r\n"
                                                          "Нет файлов: ggs.dat, dvx.dat")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.findChild<EventJournalPage *>());
}

// Open events last until now: the verb's bytes are the page's export of a
// moment between the two exports made around it.
TEST_F(DemoCardWindow, VerbsWriteThePagesExportBytes)
{
    const QByteArray before = exportEvents();
    const ProgramRun events = runProgram({QStringLiteral("events"), folder.path()});
    const QByteArray after = exportEvents();
    EXPECT_EQ(events.status, 0);
    // Without this check two failed exports could match an equally empty output.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_TRUE(events.out == before || events.out == after) << events.out.toStdString();

    auto *calls = form.findChild<CallJournalPage *>();
    refresh(calls);
    const ProgramRun callsRun = runProgram({QStringLiteral("calls"), folder.path()});
    EXPECT_EQ(callsRun.status, 0);
    // The calls need no pair of exports: the verb's output is compared with the CSV of the journal
    // the grid holds.
    EXPECT_EQ(callsRun.out, journalCsvBytes(gridOf(calls)->journal(), kCallTitles));
    // One message for each of the two exports; refreshing the calls adds none.
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Сохранено"), QStringLiteral("Сохранено")}));
}

TEST_F(DemoCardWindow, CheckCardButtonShowsTheFindings)
{
    auto *button = form.findChild<QWidget *>(QStringLiteral("generalSettingsTab"))->findChild<QPushButton *>(QStringLiteral("checkCardButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Проверить карту"));
    QTest::mouseClick(button, Qt::LeftButton);

    auto *dialog = form.findChild<CardCheckDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->shownFindings().size(), 1); // the call whose recording was lost
    dialog->close();
    // The closed dialog is deleted through a posted event. No event loop runs here, so the
    // deletion has to be delivered by hand before the search below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.findChild<CardCheckDialog *>(), nullptr);
}
