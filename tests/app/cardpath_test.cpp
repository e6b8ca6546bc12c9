#include "cardcheckdialog.h"
#include "carddir.h"
#include "cardfolder.h"
#include "event_journal.h"
#include "journalcsv.h"
#include "journalgrid.h"
#include "journalpagetest.h"
#include "pgs_journal.h"
#include "programrun.h"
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

class DemoCardWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CopyDemoCard(folder.path());
        form.PresetCard(folder.path());
        StartUp(form, dialogs, QString());
        dialogs.shown.clear(); // the configured concentrators' warning
    }

    QByteArray exportEvents()
    {
        auto *page = form.findChild<TfrmEvent *>();
        Refresh(page);
        const QString path = out.filePath(QStringLiteral("events.csv"));
        dialogs.saveFiles.enqueue(path);
        Press(page, QStringLiteral("btnSave"));
        WaitIdle(page);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QTemporaryDir out;
    ScriptedDialogs dialogs;
    TForm1 form;
};

} // namespace

TEST(CardPath, PresetCardOpensWithoutAskingForIt)
{
    TempCard card;
    WriteCatalogues(card);
    SetCardDir(QString());
    ScriptedDialogs dialogs;
    TForm1 form;
    form.PresetCard(card.dir());
    StartUp(form, dialogs, QString());

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(CardDir(), card.dir());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.filters.isEmpty());
    EXPECT_TRUE(form.findChild<TfrmEvent *>());
}

TEST(CardPath, PresetCardWithoutItsCataloguesIsRefusedAsAChosenOne)
{
    TempCard card;
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n"));
    ScriptedDialogs dialogs;
    TForm1 form;
    form.PresetCard(card.dir());
    StartUp(form, dialogs, QString());

    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Не найдены необходимые файлы конфигурации.\r\n"
                                                          "Работа программы будет завершена\r\n"
                                                          "Нет файлов: ggs.dat, dvx.dat")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.findChild<TfrmEvent *>());
}

// Open events last until now: the verb's bytes are the page's export of a
// moment between the two exports made around it.
TEST_F(DemoCardWindow, VerbsWriteThePagesExportBytes)
{
    const QByteArray before = exportEvents();
    const ProgramRun events = RunProgram({QStringLiteral("events"), folder.path()});
    const QByteArray after = exportEvents();
    EXPECT_EQ(events.status, 0);
    EXPECT_FALSE(before.isEmpty());
    EXPECT_TRUE(events.out == before || events.out == after) << events.out.toStdString();

    auto *calls = form.findChild<TfrmPGSJournal *>();
    Refresh(calls);
    const ProgramRun callsRun = RunProgram({QStringLiteral("calls"), folder.path()});
    EXPECT_EQ(callsRun.status, 0);
    EXPECT_EQ(callsRun.out, JournalCsvBytes(GridOf(calls)->table()));
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Сохранено"), QStringLiteral("Сохранено")}));
}

TEST_F(DemoCardWindow, CheckCardButtonShowsTheFindings)
{
    auto *button = form.findChild<QWidget *>(QStringLiteral("ts5"))->findChild<QPushButton *>(QStringLiteral("btnCheckCard"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Проверить карту"));
    QTest::mouseClick(button, Qt::LeftButton);

    auto *dialog = form.findChild<CardCheckDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->shownFindings().size(), 4);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.findChild<CardCheckDialog *>(), nullptr);
}
