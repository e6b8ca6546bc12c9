// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalpagetest.h"
#include "journals/calldurations.h"
#include "journals/calljournal.h"
#include "screens/journal/calljournalpage.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journalview.h"
#include "screens/player/mediaplayer.h"

#include "faultyops.h"
#include "fifo.h"
#include "journals/calljournal.h"
#include "journals/journalcsv.h"
#include "nullaudio.h"
#include "openedfiles.h"
#include "scripteddialogs.h"
#include "tempcard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The day of 15-01-18.log, whose name reads year, month, day.
const QDate kDay(2015, 1, 18);
// Length of the usual recording in milliseconds. It leaves room for the tests that wait for
// playback to pass 200 or 300 ms and then go on.
constexpr int kRecordingMs = 3000;
constexpr int kWaitMs = 8000;

// Rows: 1 a playable call (acknowledged after 15 s), 2 a missing recording,
// 3 a file that is no sound, 4 a recording outside the card folder.
class PgsJournalPage : public ::testing::Test
{
protected:
    // Writes the recordings and the log before the page gets the card, then ends with a refresh,
    // so every test starts from a filled grid with no row chosen.
    void SetUp() override
    {
        ASSERT_EQ(ensureNullAudio(), QString()); // the recordings play on a private null sink
        // A path relative to the card folder, which works because both temporary folders have the
        // same parent. The file exists and is playable, so only its place can be the reason for
        // refusing it.
        const QString outside = QStringLiteral("..\\") + QFileInfo(elsewhere.path()).fileName() + "\\out.wav";
        QFile out(elsewhere.filePath(QStringLiteral("out.wav")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(wav(kRecordingMs));
        out.close();
        card.write(QStringLiteral("rec1.wav"), wav(kRecordingMs));
        card.write(QStringLiteral("bad.wav"), QByteArray(4000, 'x'));
        // Five lines make four rows: the second line carries the same numbers and recording as the
        // first and becomes its acknowledgement, 15 seconds later.
        card.writeText(QStringLiteral("15-01-18.log"),
                       QStringLiteral("10:00:00 2 1 1 0 rec1.wav A5 Кабина 2\n"
                                      "10:00:15 2 1 1 2 rec1.wav A5 Кабина 2\n"
                                      "10:10:00 3 2 1 1 missing.wav B1 Холл\n"
                                      "10:20:00 3 2 1 1 bad.wav B2 Холл\n"
                                      "10:30:00 3 2 1 1 ")
                           + outside + QStringLiteral(" B3 Холл\n"));
        page = std::make_unique<CallJournalPage>(card.card(), dialogs);
        page->cardOpened();
        page->resize(900, 600);
        page->show();
        grid = gridOf(page.get());
        // The widgets are found by object name. A renamed one gives a null pointer here, and the
        // tests would crash on using it.
        player = page->findChild<MediaPlayer *>(QStringLiteral("player"));
        positionBar = page->findChild<QProgressBar *>(QStringLiteral("positionBar"));
        positionTimer = page->findChild<QTimer *>(QStringLiteral("positionTimer"));
        exportButton = page->findChild<QPushButton *>(QStringLiteral("exportButton"));
        refresh(page.get());
    }

    // A closed recording has to show in all of these at once: a timer left running or a length
    // left over would mean it was only partly closed.
    void expectNoRecordingOpen()
    {
        EXPECT_FALSE(player->isEnabled());
        EXPECT_FALSE(positionTimer->isActive());
        EXPECT_FALSE(exportButton->isEnabled());
        EXPECT_EQ(positionBar->value(), 0);
        EXPECT_EQ(player->length(), 0);
    }
    void expectRecordingOpen()
    {
        EXPECT_TRUE(player->isEnabled());
        EXPECT_TRUE(positionTimer->isActive());
        EXPECT_TRUE(exportButton->isEnabled());
    }
    // Looks among the player's children and gives null when none has the name; label below
    // searches the whole page.
    QToolButton *button(const char *name) const { return player->findChild<QToolButton *>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return page->findChild<QLabel *>(QLatin1String(name)); }
    bool waitForTick() // the bar took the recording's length
    {
        // The length must be above zero, or a bar whose maximum is 0 would match a player with
        // nothing open and end the wait at once.
        return QTest::qWaitFor([&] { return player->length() > 0 && positionBar->maximum() == player->length(); }, kWaitMs);
    }

    QTemporaryDir elsewhere;
    TempCard card;
    ScriptedDialogs dialogs;
    // Declared after card and dialogs, so it is destroyed before the objects it was built with.
    // The raw pointers below belong to the page's widgets and are valid only as long as it is.
    std::unique_ptr<CallJournalPage> page;
    JournalGrid *grid = nullptr;
    MediaPlayer *player = nullptr;
    QProgressBar *positionBar = nullptr;
    QTimer *positionTimer = nullptr;
    QPushButton *exportButton = nullptr;
};

TEST_F(PgsJournalPage, RefreshShowsTheCallsWithTheirRecordingsLength)
{
    // The test sets no date: the page took it from the card, whose one log is of this day.
    EXPECT_EQ(page->findChild<QDateEdit *>(QStringLiteral("fromDate"))->date(), kDay);
    EXPECT_EQ(shownColumn(grid, 1), QStringList({"Исх.", "Вх.", "Вх.", "Вх."}));
    // The first call was acknowledged at 10:00:15, 15 seconds after 10:00:00. The others have no
    // acknowledgement and show 0.
    EXPECT_EQ(shownColumn(grid, 4), QStringList({"15", "0", "0", "0"}));
    EXPECT_EQ(shownColumn(grid, 5).first(), QStringLiteral("0:03"));
    // Column 8 holds the recording's file name. It has no width, yet its text can still be read
    // from the grid.
    EXPECT_EQ(grid->columnWidth(8), 0);
    EXPECT_EQ(columnsWidth(grid), grid->viewport()->width());
    expectNoRecordingOpen();
}

TEST_F(PgsJournalPage, ChoosingRowsOpensOnlyRecordingsThatExistInTheCard)
{
    clickRow(grid, 1);
    expectRecordingOpen();
    EXPECT_NEAR(double(player->length()), kRecordingMs, 100);

    // Recordings follow the current row, so moving by keys has to close the open one just as a
    // click does.
    QTest::keyClick(grid, Qt::Key_Down); // to the missing one
    expectNoRecordingOpen();
    clickRow(grid, 1);
    expectRecordingOpen();
    clickRow(grid, 2); // missing
    expectNoRecordingOpen();
    clickRow(grid, 4); // outside the card folder
    expectNoRecordingOpen();
    // A missing recording and one outside the card are passed over in silence. The unreadable file
    // comes last because it is the one that brings a message.
    EXPECT_TRUE(dialogs.shown.isEmpty());

    clickRow(grid, 3); // no sound in it
    expectNoRecordingOpen();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("bad.wav")));
}

TEST_F(PgsJournalPage, TheEmptyRowOfAnEmptyJournalOpensNothing)
{
    page->findChild<QDateEdit *>(QStringLiteral("fromDate"))->setDate(kDay.addDays(1));
    page->findChild<QDateEdit *>(QStringLiteral("toDate"))->setDate(kDay.addDays(1));
    refresh(page.get());
    // A journal without calls still has one row in its model, so the click below lands on a real
    // row that stands for no call.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    clickRow(grid, 1);
    expectNoRecordingOpen();
    // The bar and the double click are the two other ways to start playback, and neither may do
    // anything without a recording.
    QTest::mouseClick(positionBar, Qt::LeftButton, {}, QPoint(positionBar->width() / 2, 5));
    doubleClickRow(grid, 1);
    expectNoRecordingOpen();
}

TEST_F(PgsJournalPage, ARecordingThatDoesNotOpenLeavesTheNextOneToPlay)
{
    clickRow(grid, 3); // no sound in it
    expectNoRecordingOpen();
    ASSERT_EQ(dialogs.shown.size(), 1);
    doubleClickRow(grid, 1);
    expectRecordingOpen();
    EXPECT_NEAR(double(player->length()), kRecordingMs, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 300; }, kWaitMs));
    // Still the one message from row 3: the failed open must not be reported again when another
    // recording plays.
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(PgsJournalPage, DoubleClickPlaysAndTheTimerMovesTheBar)
{
    doubleClickRow(grid, 1);
    expectRecordingOpen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 300; }, kWaitMs));
    EXPECT_TRUE(waitForTick());
    // The bar is awaited apart from the player's position, as it may follow the player a little
    // later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return positionBar->value() > 0; }, kWaitMs));
}

TEST_F(PgsJournalPage, APressOnTheBarPlaysFromTheScaledPosition)
{
    clickRow(grid, 1);
    // The bar's maximum has to be the recording's length before the target is worked out from it.
    ASSERT_TRUE(waitForTick());
    const int x = positionBar->width() / 2;
    // The press is scaled by its share of the width: at x = 300 on a bar 600 wide, half of 3000
    // gives 1500 ms.
    const qint64 target = qint64(positionBar->maximum() * (double(x) / positionBar->width()));
    QTest::mousePress(positionBar, Qt::LeftButton, {}, QPoint(x, 5));
    QTest::mouseRelease(positionBar, Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() >= target; }, kWaitMs));
    // The upper bound leaves a second for playback since the press, and still catches a jump well
    // beyond the target.
    EXPECT_LT(player->position(), target + 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > target + 200; }, kWaitMs)); // playing
}

TEST_F(PgsJournalPage, PlayAtTheEndStartsAgainFromTheBeginning)
{
    clickRow(grid, 1);
    ASSERT_TRUE(waitForTick());
    // The last pixel is just short of the end: on a bar 600 wide it means 3000 * 599 / 600 = 2995
    // ms, so the recording plays its last moments and ends by itself.
    QTest::mouseClick(positionBar, Qt::LeftButton, {}, QPoint(positionBar->width() - 1, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->position() == player->length(); }, kWaitMs));
    // Gives a rewind at the end the time to show up, so that the next check can catch it.
    QTest::qWait(200);
    EXPECT_EQ(player->position(), player->length()); // stands at the end
    QTest::mouseClick(player->findChildren<QToolButton *>().first(), Qt::LeftButton); // Play
    // Both bounds are needed: at the end the position is about 3000 and fails the upper one, while
    // the lower one shows that playback moves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 100 && player->position() < 1500; }, kWaitMs));
}

TEST_F(PgsJournalPage, RefreshAndSortingDuringPlaybackLeaveItAlone)
{
    doubleClickRow(grid, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->position() > 200; }, kWaitMs));
    // The refresh builds the journal anew and the title click sorts it, so the playing call's row
    // may move. Neither may close or restart the recording.
    refresh(page.get());
    clickTitle(grid, 0);
    expectRecordingOpen();
    const qint64 before = player->position();
    // Compared with the position after the sort, so a restart from 0 would not do unless it played
    // past that point again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > before + 200; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return positionBar->value() > 0; }, kWaitMs));
}

TEST_F(PgsJournalPage, ExportCopiesTheRecordingAndReportsAFailedCopy)
{
    clickRow(grid, 1);
    const QString target = card.path(QStringLiteral("copy.wav"));
    // The target exists already, so the export has to replace an older file and not merely create
    // one.
    card.write(QStringLiteral("copy.wav"), "an older file");
    dialogs.saveFiles.enqueue(target);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.filters, QStringList({"WAV (*.wav) wav"}));
    EXPECT_EQ(card.read(QStringLiteral("copy.wav")), wav(kRecordingMs));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Сохранено"));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Information);
    dialogs.shown.clear();

    card.write(QStringLiteral("kept.wav"), "an older file");
    // The recording stays chosen and its button enabled, but its file is gone by the time of the
    // copy. The copy must fail and leave kept.wav as it was.
    QFile::remove(card.path(QStringLiteral("rec1.wav")));
    dialogs.saveFiles.enqueue(card.path(QStringLiteral("kept.wav")));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось скопировать запись")));
    EXPECT_EQ(card.read(QStringLiteral("kept.wav")), QByteArray("an older file"));
}

// The export is written as the card files are: a full disk at the last piece
// of a recording longer than one piece, or a failing sync or rename, keeps
// the older file, leaves no temporary file and says why; a close failing
// after the rename says the copy took the older file's place unconfirmed.
TEST_F(PgsJournalPage, FailedExportKeepsTheOlderFileAndSaysWhy)
{
    const QByteArray recording = wav(70000); // 1.1 MB: two pieces
    card.write(QStringLiteral("rec1.wav"), recording);
    clickRow(grid, 1);
    QTemporaryDir host;
    const QString target = host.filePath(QStringLiteral("copy.wav"));
    const QByteArray older = "an older file";
    const struct
    {
        // The system call to fail, the error it gives, and whether the older file has been
        // replaced by then. That is so for close alone, which fails after the rename.
        const char *call;
        int error;
        bool replaced;
    } faults[] = {{FaultyOps::kWriteCall, FaultyOps::kNoSpace, false},
                  {FaultyOps::kSyncDataCall, FaultyOps::kIoError, false},
                  {"close", FaultyOps::kIoError, true},
                  {FaultyOps::kReplaceCall, FaultyOps::kIoError, false}};
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.call);
        QFile file(target);
        // Written afresh for each fault, because the close case leaves the new recording in its
        // place.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
        file.close();
        // The write fault strikes the second call, so one piece is already written when the disk
        // is full; the others strike the first call. The object lives for one pass, and the export
        // after the loop runs without a fault.
        FaultyOps faulty(qstrcmp(fault.call, FaultyOps::kWriteCall) == 0 ? 2 : 1, fault.error, fault.call);
        dialogs.shown.clear();
        dialogs.saveFiles.enqueue(target);
        QTest::mouseClick(exportButton, Qt::LeftButton);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось скопировать запись")));
        EXPECT_TRUE(dialogs.shown[0].text.contains(FaultyOps::reason(fault.error))) << dialogs.shown[0].text.toStdString();
        EXPECT_EQ(dialogs.shown[0].text.contains(QStringLiteral("файл заменён")), fault.replaced);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), fault.replaced ? recording : older);
        // Hidden files are listed too, or a temporary file whose name starts with a dot would go
        // unnoticed.
        EXPECT_EQ(QDir(host.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"copy.wav"}));
    }
    dialogs.shown.clear();
    // The same page and target once more, now without a fault: earlier failures must not keep a
    // later export from succeeding.
    dialogs.saveFiles.enqueue(target);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Сохранено")}));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), recording);
}

// A FIFO or a link out of the card where a recording should be: no duration,
// nothing opened, nothing to export, and nothing hangs.
TEST_F(PgsJournalPage, RecordingsThatAreNoFilesOfTheCardAreNotOpened)
{
    if (const QString why = fifosUnsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here.
    // The page has to tell what it is before it opens it.
    ASSERT_TRUE(makeFifo(card.path(QStringLiteral("fifo.wav"))));
    // The link leads to a playable recording, so it is turned down for where it points and not for
    // what it holds.
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("out.wav")), card.path(QStringLiteral("link.wav"))));
    card.writeText(QStringLiteral("15-01-18.log"), QStringLiteral("10:00:00 2 1 1 0 fifo.wav A5 x\n"
                                                                  "10:01:00 2 1 1 0 link.wav A5 x\n"));
    refresh(page.get());
    // The question marks stand for a duration that could not be found out.
    EXPECT_EQ(shownColumn(grid, 5), QStringList({"??:??", "??:??"}));
    for (int row : {1, 2}) {
        clickRow(grid, row);
        expectNoRecordingOpen();
        doubleClickRow(grid, row);
        expectNoRecordingOpen();
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The filtered grid's rows are the ones chosen, played and exported.
TEST_F(PgsJournalPage, AFilteredRowPlaysAndExportsItsOwnRecording)
{
    // Half the usual length, so the player's length tells which of the two recordings was opened.
    constexpr int kOtherMs = 1500;
    card.write(QStringLiteral("missing.wav"), wav(kOtherMs)); // the second call's, missing no more
    auto *directions = page->findChild<QComboBox *>(QStringLiteral("directionFilter"));
    directions->setCurrentText(QStringLiteral("Вх."));
    // A filter is applied in the background, so the grid may be read only once the page is idle.
    waitIdle(page.get());
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"B1", "B2", "B3"}));
    clickTitle(grid, 2);
    // The first click sorts upwards and the second downwards, which puts the grid's rows in
    // another order than the journal's.
    clickTitle(grid, 2);
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"B3", "B2", "B1"}));

    auto *search = page->findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    // Typed in lower case to match B1, and applied with Return.
    search->setText(QStringLiteral("b1"));
    QTest::keyClick(search, Qt::Key_Return);
    waitIdle(page.get());
    ASSERT_EQ(shownColumn(grid, 8), QStringList({"missing.wav"}));
    // Row 1 of the grid is now the journal's second call. Taking the grid's row for the journal's
    // would open rec1.wav, which is 3000 ms long instead of 1500.
    doubleClickRow(grid, 1);
    expectRecordingOpen();
    EXPECT_NEAR(double(player->length()), kOtherMs, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() > 200; }, kWaitMs));

    dialogs.saveFiles.enqueue(card.path(QStringLiteral("copy.wav")));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(card.read(QStringLiteral("copy.wav")), wav(kOtherMs));

    // The search for b1 still holds and both filters apply together: the one outgoing call is A5,
    // so nothing is left until the search is cleared.
    directions->setCurrentText(QStringLiteral("Исх."));
    waitIdle(page.get());
    EXPECT_EQ(shownColumn(grid, 2), QStringList());
    search->clear();
    QTest::keyClick(search, Qt::Key_Return);
    waitIdle(page.get());
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"A5"}));
}

// Play stays down while the recording plays, Pause while it is paused.
TEST_F(PgsJournalPage, ThePlayersButtonsShowItsState)
{
    const QList<QToolButton *> buttons = player->findChildren<QToolButton *>();
    // The buttons are told apart by their order among the children, so an added one has to fail
    // here and not shift the meaning of the others.
    ASSERT_EQ(buttons.size(), 3);
    QToolButton *play = buttons[0];
    QToolButton *pause = buttons[1];
    QToolButton *stop = buttons[2];
    clickRow(grid, 1);
    EXPECT_FALSE(play->isChecked());
    QTest::mouseClick(play, Qt::LeftButton);
    // The button shows the player's state and not merely the click, so it is awaited along with a
    // moving position.
    EXPECT_TRUE(QTest::qWaitFor([&] { return play->isChecked() && player->position() > 200; }, kWaitMs));
    EXPECT_FALSE(pause->isChecked());
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !play->isChecked(); }, kWaitMs));
    EXPECT_TRUE(pause->isChecked());
    QTest::mouseClick(pause, Qt::LeftButton); // resumes
    EXPECT_TRUE(QTest::qWaitFor([&] { return play->isChecked(); }, kWaitMs));
    EXPECT_FALSE(pause->isChecked());
    // Stopped while playing, after which neither button may be down. That tells a stop from a
    // pause, which leaves Pause down.
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !play->isChecked(); }, kWaitMs));
    EXPECT_FALSE(pause->isChecked());
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return play->isChecked(); }, kWaitMs));
    clickRow(grid, 2); // another row closes the recording
    // Checked without a wait: closing the recording has to release Play at once.
    EXPECT_FALSE(play->isChecked());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A recording that opens but holds no sound says so when played.
TEST_F(PgsJournalPage, ARecordingWithoutSoundSaysSoWhenPlayed)
{
    // A header with no data after it. Unlike bad.wav, which is turned down as soon as its row is
    // chosen, this file opens, and its lack of sound comes out when it is played.
    card.write(QStringLiteral("missing.wav"), wav(0));
    clickRow(grid, 2);
    expectRecordingOpen();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    doubleClickRow(grid, 2);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("Не удалось воспроизвести запись %1: в ней нет звука.").arg(card.path("missing.wav")));
    EXPECT_FALSE(player->findChildren<QToolButton *>().first()->isChecked());
}

// The keyboard's double click, on a recording opened by the keys or not
// opened yet: one that was missing when its row was chosen has come since.
TEST_F(PgsJournalPage, EnterOrSpaceOnARowPlaysItsRecording)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(int(key));
        // Each key starts over from row 2, so that Up opens row 1 without the mouse and closes
        // what the previous key played.
        clickRow(grid, 2); // its recording missing
        ASSERT_FALSE(player->isEnabled());
        QTest::keyClick(grid, Qt::Key_Up);
        ASSERT_TRUE(player->isEnabled());
        EXPECT_FALSE(player->isPlaying());
        QTest::keyClick(grid, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying() && player->position() > 200; }, kWaitMs));
        // Return may not move on to the next row, as it does in some tables. currentRow counts
        // from 0, while clickRow counts from 1.
        EXPECT_EQ(grid->currentRow(), 0); // the journal's first row
    }
    constexpr int kOtherMs = 1500;
    clickRow(grid, 2);
    card.write(QStringLiteral("missing.wav"), wav(kOtherMs));
    // Nothing was open when the row was chosen, so the key has to look for the file again and open
    // it before playing.
    QTest::keyClick(grid, Qt::Key_Return);
    expectRecordingOpen();
    EXPECT_NEAR(double(player->length()), kOtherMs, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying() && player->position() > 200; }, kWaitMs));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(PgsJournalPage, TabGoesFromTheGridToThePlayersButtonsThenToTheStrip)
{
    // A recording must be open, since Tab passes over disabled widgets and the player is disabled
    // without one.
    clickRow(grid, 1);
    page->activateWindow();
    // Keyboard focus is given only in an active window, so focusWidget could not be relied on
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    for (const char *next : {"playButton", "pauseButton", "stopButton", "positionBar", "fromDate"}) {
        // Each Tab goes to whatever has the focus now, so a wrong step shows up at the widget
        // where the order breaks.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(next));
    }
}

// The strip's keys move a paused recording and leave it paused; Space on
// the strip resumes and pauses it.
TEST_F(PgsJournalPage, TheStripTakesTheArrowsHomeAndEnd)
{
    // 20 seconds leave room for steps of 5 seconds in both directions, well away from the ends.
    card.write(QStringLiteral("rec1.wav"), wav(20000));
    clickRow(grid, 1);
    QTest::mouseClick(button("playButton"), Qt::LeftButton);
    QTest::mouseClick(button("pauseButton"), Qt::LeftButton);
    // The recording has to stand still, or it would drift past the 100 ms allowed below.
    ASSERT_TRUE(player->isPaused());
    const qint64 length = player->length();
    // Each move starts where the last one ended. Right goes from 0 to 5000 and 10000, Left back to
    // 5000; at End, Right stays at 20000 and Left gives 15000; at Home, Left stays at 0.
    const struct
    {
        Qt::Key key;
        qint64 position;
    } moves[] = {
        {Qt::Key_Home, 0},       {Qt::Key_Right, 5000},  {Qt::Key_Right, 10000}, {Qt::Key_Left, 5000},
        {Qt::Key_End, length},   {Qt::Key_Right, length}, {Qt::Key_Left, length - 5000}, {Qt::Key_Home, 0},
        {Qt::Key_Left, 0},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.position);
        QTest::keyClick(positionBar, move.key);
        EXPECT_NEAR(double(player->position()), double(move.position), 100);
        // Read with no wait in between, so the key itself has to move the bar instead of leaving
        // it to the next tick.
        EXPECT_NEAR(double(positionBar->value()), double(move.position), 100);
        EXPECT_TRUE(player->isPaused());
        EXPECT_FALSE(player->isPlaying());
    }
    // The last move left the recording at 0, so a position above 200 can come only from playing.
    QTest::keyClick(positionBar, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying() && player->position() > 200; }, kWaitMs));
    QTest::keyClick(positionBar, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, kWaitMs));
    EXPECT_TRUE(player->isPaused());
}

// Space on Play or Pause pauses and resumes; on Stop it stops.
TEST_F(PgsJournalPage, SpaceInThePlayerPausesAndResumes)
{
    clickRow(grid, 1);
    // The state carries over from press to press: Play starts, Play again pauses, Pause resumes,
    // Pause pauses, Play resumes and Stop ends it.
    const struct
    {
        const char *button;
        bool playing;
    } presses[] = {
        {"playButton", true}, {"playButton", false}, {"pauseButton", true}, {"pauseButton", false},
        {"playButton", true}, {"stopButton", false},
    };
    for (const auto &press : presses) {
        QTest::keyClick(button(press.button), Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying() == press.playing; }, kWaitMs)) << press.button;
        EXPECT_EQ(button("playButton")->isChecked(), press.playing) << press.button;
    }
    // A paused player is not playing either; these two checks tell the stop from a pause.
    EXPECT_FALSE(player->isPaused());
    EXPECT_EQ(player->position(), 0);
}

// Stop takes the strip back to the start; a press on the strip while paused
// moves the recording there and leaves it paused, Pause going on from there.
TEST_F(PgsJournalPage, StopGoesBackToTheStartAndAPressWhilePausedStaysPaused)
{
    clickRow(grid, 1);
    QTest::mouseClick(button("playButton"), Qt::LeftButton);
    // Both have to be away from 0 first, or going back to the start could not be seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->position() > 500 && positionBar->value() > 0; }, kWaitMs));
    QTest::mouseClick(button("stopButton"), Qt::LeftButton);
    // No wait here: stopping has to take effect within the click, for the bar and the time as well
    // as for the player.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->position(), 0);
    EXPECT_EQ(positionBar->value(), 0);
    EXPECT_EQ(label("recordingTime")->text(), QStringLiteral("0:00 / 0:03"));

    QTest::mouseClick(button("playButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->position() > 200; }, kWaitMs));
    QTest::mouseClick(button("pauseButton"), Qt::LeftButton);
    ASSERT_TRUE(player->isPaused());
    // Two thirds of 3000 is about 2000 ms, far from the 200 or so where it was paused, so a press
    // that did nothing would miss the 100 ms tolerance.
    const int x = positionBar->width() * 2 / 3;
    const qint64 target = qint64(positionBar->maximum() * (double(x) / positionBar->width()));
    QTest::mouseClick(positionBar, Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_NEAR(double(player->position()), double(target), 100);
    EXPECT_NEAR(double(positionBar->value()), double(target), 100);
    // A press on a recording that is not paused starts it playing; here it may only move it.
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(button("pauseButton")->isChecked());
    QTest::mouseClick(button("pauseButton"), Qt::LeftButton);
    EXPECT_TRUE(player->isPlaying());
    // It resumes from the pressed place and not from where it was paused; the 100 ms allow for an
    // inexact seek.
    EXPECT_GE(player->position(), target - 100);
}

// Which call's recording is open, and its time as played / length.
TEST_F(PgsJournalPage, ThePlayerShowsTheOpenCallAndItsTime)
{
    // One second over a minute, to show that the time is split into minutes and seconds: 61000 ms
    // reads 1:01.
    card.write(QStringLiteral("rec1.wav"), wav(61000));
    refresh(page.get());
    QLabel *shown = label("recordingShown");
    QLabel *time = label("recordingTime");
    clickRow(grid, 1);
    EXPECT_EQ(shown->text(), QStringLiteral("18.01.15 10:00:00 · A5 · Кабина 2"));
    EXPECT_EQ(time->text(), QStringLiteral("0:00 / 1:01"));
    const struct
    {
        Qt::Key key;
        const char *time;
    } moves[] = {{Qt::Key_Right, "0:05 / 1:01"}, {Qt::Key_Right, "0:10 / 1:01"}, {Qt::Key_End, "1:01 / 1:01"}};
    // The recording never plays here: the steps of 5 seconds alone have to bring the time label up
    // to date, at once.
    for (const auto &move : moves) {
        QTest::keyClick(positionBar, move.key);
        EXPECT_EQ(time->text(), QLatin1String(move.time));
    }
    clickRow(grid, 2); // its recording missing
    // Both labels are emptied with the recording, or they would go on naming a call that is no
    // longer open.
    EXPECT_EQ(shown->text(), QString());
    EXPECT_EQ(time->text(), QString());
}

// The dialog starts at the recording's own name, in the folder the last
// export went to; a cancelled one changes nothing.
TEST_F(PgsJournalPage, ExportProposesTheRecordingsNameInTheFolderUsedLast)
{
    clickRow(grid, 1);
    dialogs.saveFiles.enqueue(elsewhere.filePath(QStringLiteral("first.wav")));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    // One file name was queued, so this dialog and the next get no answer, which counts as
    // cancelling.
    QTest::mouseClick(exportButton, Qt::LeftButton); // cancelled
    QTest::mouseClick(exportButton, Qt::LeftButton);
    const QString again = elsewhere.filePath(QStringLiteral("rec1.wav"));
    // The first proposal is a bare name, as no folder has been used yet. Later ones keep the
    // folder but not the name first.wav chosen there, and a cancelled dialog does not forget the
    // folder.
    EXPECT_EQ(dialogs.proposedSaves, QStringList({QStringLiteral("rec1.wav"), again, again}));
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Сохранено")}));
}

TEST_F(PgsJournalPage, ThePlayersControlsCarryIconsAndNames)
{
    const struct
    {
        const char *button;
        QStyle::StandardPixmap icon;
        const char *name;
    } buttons[] = {
        {"playButton", QStyle::SP_MediaPlay, "Воспроизвести"},
        {"pauseButton", QStyle::SP_MediaPause, "Пауза"},
        {"stopButton", QStyle::SP_MediaStop, "Стоп"},
    };
    for (const auto &b : buttons) {
        QToolButton *shown = button(b.button);
        ASSERT_TRUE(shown) << b.button;
        EXPECT_EQ(shown->accessibleName(), QString::fromUtf8(b.name));
        EXPECT_EQ(shown->toolTip(), QString::fromUtf8(b.name));
        ASSERT_FALSE(shown->icon().isNull()) << b.button;
        // QIcon has no comparison of its own, so both icons are drawn at the same size and their
        // pixels compared.
        EXPECT_EQ(shown->icon().pixmap(16).toImage(), shown->style()->standardIcon(b.icon).pixmap(16).toImage())
            << b.button;
    }
    const struct
    {
        QWidget *widget;
        const char *name;
    } named[] = {
        {player, "Проигрыватель записи"},
        {positionBar, "Позиция в записи"},
        {label("recordingShown"), "Открытая запись"},
        {label("recordingTime"), "Время записи"},
    };
    for (const auto &n : named) {
        ASSERT_TRUE(n.widget) << n.name;
        // The accessible name is what a screen reader reads out for a widget that shows no caption
        // of its own.
        EXPECT_EQ(n.widget->accessibleName(), QString::fromUtf8(n.name));
    }
}

} // namespace

namespace {

// wav(kRecordingMs) claiming other sizes in the two fields the journal reads.
QByteArray wavClaiming(quint32 byteRate, quint32 dataSize)
{
    // The 48000 bytes of sound stay as they are and only the claims change: the byte rate at
    // offset 28 and the data size at 40.
    QByteArray bytes = wav(kRecordingMs);
    qToLittleEndian<quint32>(byteRate, bytes.data() + 28);
    qToLittleEndian<quint32>(dataSize, bytes.data() + 40);
    return bytes;
}

// Recordings shorter than their header or claiming absurd sizes: the journal
// shows a duration it can stand by, and choosing their rows either opens the
// recording or says which one could not be opened.
TEST_F(PgsJournalPage, RecordingsWithBrokenHeadersShowADurationAndChoosingThemIsSafe)
{
    // The duration is data size over byte rate. 43 bytes are one short of a full header, and a
    // rate of 0 cannot be divided by, so both stay unknown. At 1 byte a second, 48000 bytes last
    // 48000 s, or 800 minutes; at the highest rate they come to 0 s.
    const struct
    {
        const char *file;
        QByteArray bytes;
        const char *duration;
    } cases[] = {
        {"empty.wav", QByteArray(), "??:??"},
        {"one.wav", "R", "??:??"},
        {"short.wav", wav(kRecordingMs).left(43), "??:??"},
        {"norate.wav", wavClaiming(0, 1000), "??:??"},
        // A claim beyond the file counts what the file holds: 48000 bytes.
        {"huge.wav", wavClaiming(1, 0xFFFFFFFFu), "800:00"},
        {"fast.wav", wavClaiming(0xFFFFFFFFu, 0xFFFFFFFFu), "0:00"},
    };
    QString log;
    for (const auto &c : cases) {
        card.write(QString::fromLatin1(c.file), c.bytes);
        // The calls differ only in their recording, and the rows come out in the order of the
        // table, which the comparison below and the loop rely on.
        log += QStringLiteral("10:00:00 2 1 1 0 %1 A5 Кабина\n").arg(QString::fromLatin1(c.file));
    }
    card.writeText(QStringLiteral("15-01-18.log"), log);
    refresh(page.get());
    QStringList durations;
    for (const auto &c : cases)
        durations << QString::fromLatin1(c.duration);
    EXPECT_EQ(shownColumn(grid, 5), durations);

    for (int row = 1; row <= int(std::size(cases)); ++row) {
        const QString file = QString::fromLatin1(cases[row - 1].file);
        SCOPED_TRACE(file.toStdString());
        dialogs.shown.clear();
        clickRow(grid, row);
        // The test leaves it to the player which of these files it opens, but the page has to
        // agree with it: open and silent, or closed with one message naming the file.
        if (player->isEnabled()) {
            expectRecordingOpen();
            EXPECT_TRUE(dialogs.shown.isEmpty());
            doubleClickRow(grid, row);
            // Lets the playback run for a moment, so that trouble caused by the broken header can
            // show itself within this pass.
            QTest::qWait(300);
        } else {
            expectNoRecordingOpen();
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_TRUE(dialogs.shown[0].text.contains(file)) << dialogs.shown[0].text.toStdString();
        }
    }
}

// A sort still running when the durations land is done again on the journal
// with its durations, rather than its click being lost.
TEST_F(PgsJournalPage, ASortRunningWhenTheDurationsLandIsNotLost)
{
    JournalView *view = viewOf(page.get());
    // Other work has to be over first, so that the sort started next is the one still running when
    // the durations land.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isBusy(); }, kWaitMs));
    view->sortByTitle(CallColumn::Address);
    // The sort's result comes through the event loop, so it lands after this.
    const auto &calls = dynamic_cast<const CallJournal &>(grid->journal());
    // Taken before the journal is replaced; calls refers to the grid's present journal and is not
    // used after completeJournal.
    const int rows = calls.rowCount();
    // Gives every row 3 seconds, also those whose recording is missing or unreadable. A column
    // full of 0:03 therefore shows that these durations were taken over and not read from the
    // files.
    view->completeJournal(withRecordingLengths(calls, std::vector<RecordingLength>(size_t(rows), RecordingLength(3))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isBusy(); }, kWaitMs));
    EXPECT_EQ(shownColumn(grid, CallColumn::Length), QStringList(rows, QStringLiteral("0:03")));
    // The mark at the end of the title shows that the sort by address took effect on the completed
    // journal.
    EXPECT_TRUE(grid->model()->headerData(CallColumn::Address, Qt::Horizontal).toString().endsWith(QStringLiteral("(A)")));
}

} // namespace

// "Экспорт журнала" writes what `mirtan calls` writes for the same days; it
// waits while the journal is being built.
TEST_F(PgsJournalPage, TheJournalExportsAsTheCommandLineDoes)
{
    auto *exportJournal = page->findChild<QPushButton *>(QStringLiteral("exportJournalButton"));
    ASSERT_TRUE(exportJournal);
    EXPECT_TRUE(exportJournal->isEnabled());
    const QString target = elsewhere.filePath(QStringLiteral("calls.csv"));
    dialogs.saveFiles.enqueue(target);
    QTest::mouseClick(exportJournal, Qt::LeftButton);
    // The file may be read only once the page is idle, as the export can still be writing it when
    // the click returns.
    waitIdle(page.get());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    CallJournal journal;
    // Built anew from the card, apart from the page, and compared byte for byte, so the encoding
    // and line ends have to agree as well.
    buildCallJournal(card.card(), kDay, kDay, journal);
    EXPECT_EQ(written.readAll(), journalCsvBytes(journal, kCallTitles));
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("Сохранено")}));

    // Only presses the button, without the waiting that refresh does, so the export button can be
    // seen disabled while the journal is being built.
    press(page.get(), QStringLiteral("refreshButton"));
    EXPECT_FALSE(exportJournal->isEnabled());
    waitIdle(page.get());
    EXPECT_TRUE(exportJournal->isEnabled());
}

// A call whose time does not read is left out and named in the one message,
// with the acknowledgement that was its own.
TEST_F(PgsJournalPage, ADamagedCallIsReportedAsItsOwnLine)
{
    // The second line's hour has the letter O for a zero. The third carries the same numbers, 3 2
    // 1, and so acknowledges that call; it must not be counted for A5, whose numbers are 2 1 1.
    card.writeText(QStringLiteral("15-01-18.log"), QStringLiteral("10:00:00 2 1 1 0 rec1.wav A5 Кабина 2\n"
                                                                  "1O:05:00 3 2 1 1 rec1.wav B1 Холл\n"
                                                                  "10:05:20 3 2 1 2\n"));
    refresh(page.get());
    EXPECT_EQ(shownColumn(grid, 2), QStringList({"A5"}));
    EXPECT_EQ(shownColumn(grid, 4), QStringList({"0"}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The count is of lines, not calls: the damaged call and its acknowledgement make 2.
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Пропущены строки журнала, время которых не читается: 2.\r\n"
                                                    "15-01-18.log, строка 2: 1O:05:00 3 2 1 1 rec1.wav B1 Холл\r\n"
                                                    "15-01-18.log, строка 3: 10:05:20 3 2 1 2 "
                                                    "(подтверждение пропущенного вызова)"));
}

TEST(CallJournalDurations, RowsShowAtOnceAndTheirDurationsFollowRowsOnScreenFirst)
{
    if (const QString why = OpenedFiles::unsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // Far more rows than a page 600 pixels high can show, so most recordings are off the screen.
    constexpr int kCalls = 300;
    TempCard card;
    QDir(card.dir()).mkpath(QStringLiteral("rec"));
    const auto recordAll = [&](int milliseconds) {
        // Names are padded to three digits, as in 007.wav. A second call overwrites the same files
        // with another length, which makes the durations already read out of date.
        for (int i = 0; i < kCalls; ++i)
            card.write(QStringLiteral("rec/%1.wav").arg(i, 3, 10, QLatin1Char('0')), wav(milliseconds));
    };
    recordAll(1000);
    QString log;
    // One call a minute from 10:00 on: i = 125 gives 12:5:00 with rec\125.wav and A125. The one
    // argument for %3 fills both places.
    for (int i = 0; i < kCalls; ++i)
        log += QStringLiteral("%1:%2:00 2 1 1 0 rec\\%3.wav A%3 ch\n").arg(10 + i / 60).arg(i % 60).arg(i, 3, 10, QLatin1Char('0'));
    card.writeText(QStringLiteral("15-01-18.log"), log);
    ScriptedDialogs dialogs;
    CallJournalPage page(card.card(), dialogs);
    page.cardOpened();
    page.resize(900, 600);
    page.show();
    JournalGrid *grid = gridOf(&page);
    QStringList shownAtOnce;
    // The column is copied at the moment the grid takes the journal. After refresh returns the
    // durations are already in, and the placeholders could no longer be seen.
    QObject::connect(viewOf(&page), &JournalView::journalTaken, &page,
                     [&] { shownAtOnce = shownColumn(grid, CallColumn::Length); });
    refresh(&page);
    EXPECT_EQ(shownAtOnce, QStringList(kCalls, QStringLiteral("…")));
    EXPECT_EQ(shownColumn(grid, CallColumn::Length), QStringList(kCalls, QStringLiteral("0:01")));

    // Scrolled to the end, changed recordings are read again, those on
    // screen first.
    grid->scrollToBottom();
    // The row at the top edge of the visible part, counted from 0 like the file names.
    const int firstShown = grid->rowAt(0);
    // Unless the view really is far down, reading from the top and reading the visible rows first
    // would look alike.
    ASSERT_GT(firstShown, kCalls / 2);
    recordAll(2000);
    // Watching starts after the files are rewritten, so the names hold what the refresh opens and
    // not the test's own writes.
    OpenedFiles opened(card.path(QStringLiteral("rec")));
    refresh(&page);
    const QStringList names = opened.names();
    ASSERT_EQ(names.size(), kCalls);
    EXPECT_EQ(names.first(), QStringLiteral("%1.wav").arg(firstShown, 3, 10, QLatin1Char('0')));
    // The rows from firstShown to the last are read first. With firstShown = 280 those are 20
    // files, at 0 to 19, and the one at 20 is the first from the top.
    EXPECT_EQ(names[kCalls - firstShown], QStringLiteral("000.wav")); // then the rest from the top
    EXPECT_EQ(shownColumn(grid, CallColumn::Length), QStringList(kCalls, QStringLiteral("0:02")));
}
