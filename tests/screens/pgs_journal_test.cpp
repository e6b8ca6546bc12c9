/*
 * Drives a journal page with mouse and keys over a temporary card that holds one day's log, and
 * checks that its player, progress bar, timer and save button stay in step. The fixture writes the
 * recordings and the log, builds a new page and loads the journal before each test. The null audio
 * server is shared by the tests and started by the first that needs it. File dialogs are scripted:
 * a test queues the name to be chosen before it presses save, and afterwards reads which messages
 * were shown.
 */
#include "pgs_journal.h"
#include "journalgrid.h"
#include "journalpagetest.h"
#include "mediaplayer.h"

#include "nullaudio.h"
#include "scripteddialogs.h"
#include "tempcard.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The day of the log 15-01-18.log; the page is expected to show it without a test setting the
// date.
const QDate kDay(2015, 1, 18);
// Long enough that a jump to the middle, 1500 ms, leaves room for the 1000 ms tolerance before the
// end.
constexpr int kRecordingMs = 3000;
constexpr int kWaitMs = 8000;

// The recordings play on a private null sink, started once for the process.
class AudioEnvironment : public ::testing::Environment
{
public:
    QString ensureStarted()
    {
        // The server is stored before it is started, so a failed start is not tried again: later
        // calls return the same error.
        if (!m_server) {
            m_server = std::make_unique<NullAudioServer>();
            m_error = m_server->start();
        }
        return m_error;
    }
    // Stops the server once the tests have run, rather than leaving it to the destruction of
    // static objects.
    void TearDown() override { m_server.reset(); }

private:
    std::unique_ptr<NullAudioServer> m_server;
    QString m_error;
};

// GoogleTest owns the environment and deletes it; this pointer only lets the fixture reach
// ensureStarted(). It must not be deleted here.
AudioEnvironment *const g_audio =
    static_cast<AudioEnvironment *>(::testing::AddGlobalTestEnvironment(new AudioEnvironment));

// Rows: 1 a playable call (acknowledged after 15 s), 2 a missing recording,
// 3 a file that is no sound, 4 a recording outside the card folder.
class PgsJournalPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to precede the page, whose player needs the sink to be there. A failure here also
        // keeps the test body from running.
        ASSERT_EQ(g_audio->ensureStarted(), QString());
        // A backslash path that climbs out of the card folder and down into the other temporary
        // one; it leads to the real file when the two folders are siblings.
        const QString outside = QStringLiteral("..\\") + QFileInfo(elsewhere.path()).fileName() + "\\out.wav";
        QFile out(elsewhere.filePath(QStringLiteral("out.wav")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Wav(kRecordingMs));
        out.close();
        card.write(QStringLiteral("rec1.wav"), Wav(kRecordingMs));
        card.write(QStringLiteral("bad.wav"), QByteArray(4000, 'x'));
        // Five lines make four rows: the second line repeats the first call 15 s later and becomes
        // its acknowledgement, not a row.
        card.writeText(QStringLiteral("15-01-18.log"),
                       QStringLiteral("10:00:00 2 1 1 0 rec1.wav A5 Кабина 2\n"
                                      "10:00:15 2 1 1 2 rec1.wav A5 Кабина 2\n"
                                      "10:10:00 3 2 1 1 missing.wav B1 Холл\n"
                                      "10:20:00 3 2 1 1 bad.wav B2 Холл\n"
                                      "10:30:00 3 2 1 1 ")
                           + outside + QStringLiteral(" B3 Холл\n"));
        page = std::make_unique<TfrmPGSJournal>();
        page->AfterCreate();
        page->resize(900, 600);
        page->show();
        grid = GridOf(page.get());
        mp1 = page->findChild<MediaPlayer *>(QStringLiteral("mp1"));
        pb1 = page->findChild<QProgressBar *>(QStringLiteral("pb1"));
        tmr1 = page->findChild<QTimer *>(QStringLiteral("tmr1"));
        btnSave = page->findChild<QPushButton *>(QStringLiteral("btnSave"));
        // Comes last, so that tests start with a loaded journal. They read the grid at once, so
        // the load must be over when Press returns.
        Press(page.get(), QStringLiteral("btn1"));
    }

    void expectNoRecordingOpen()
    {
        EXPECT_FALSE(mp1->isEnabled());
        EXPECT_FALSE(tmr1->isActive());
        EXPECT_FALSE(btnSave->isEnabled());
        EXPECT_EQ(pb1->value(), 0);
        EXPECT_EQ(mp1->length(), 0);
    }
    void expectRecordingOpen()
    {
        EXPECT_TRUE(mp1->isEnabled());
        EXPECT_TRUE(tmr1->isActive());
        EXPECT_TRUE(btnSave->isEnabled());
    }
    // Tests that turn a place on the bar into a time need its maximum first. The check for a
    // length above 0 keeps an empty player and an empty bar from matching as 0 == 0.
    bool waitForTick() // the bar took the recording's length
    {
        return QTest::qWaitFor([&] { return mp1->length() > 0 && pb1->maximum() == mp1->length(); }, kWaitMs);
    }

    // Members are destroyed in reverse order, so the page goes first, while the folders and
    // dialogs still exist.
    QTemporaryDir elsewhere;
    TempCard card;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmPGSJournal> page;
    // This and the pointers below belong to the page and are valid only as long as it is.
    JournalGrid *grid = nullptr;
    MediaPlayer *mp1 = nullptr;
    QProgressBar *pb1 = nullptr;
    QTimer *tmr1 = nullptr;
    QPushButton *btnSave = nullptr;
};

TEST_F(PgsJournalPage, RefreshShowsTheCallsWithTheirRecordingsLength)
{
    EXPECT_EQ(page->findChild<QDateEdit *>(QStringLiteral("dtp1"))->date(), kDay);
    EXPECT_EQ(ShownColumn(grid, 1), QStringList({"Исх.", "Вх.", "Вх.", "Вх."}));
    EXPECT_EQ(ShownColumn(grid, 4), QStringList({"15", "0", "0", "0"}));
    EXPECT_EQ(ShownColumn(grid, 5).first(), QStringLiteral("0:03"));
    EXPECT_EQ(grid->columnWidth(8), 0);
    // Column 3 takes what the other columns leave: a grid 880 wide would give it 245.
    EXPECT_EQ(grid->columnWidth(3), grid->width() - 635);
    expectNoRecordingOpen();
}

TEST_F(PgsJournalPage, ChoosingRowsOpensOnlyRecordingsThatExistInTheCard)
{
    ClickRow(grid, 1);
    expectRecordingOpen();
    EXPECT_NEAR(double(mp1->length()), kRecordingMs, 100);

    // Moves by keyboard from an open recording, so closing must follow the current row and not
    // just a click.
    QTest::keyClick(grid, Qt::Key_Down); // to the missing one
    expectNoRecordingOpen();
    ClickRow(grid, 1);
    expectRecordingOpen();
    ClickRow(grid, 2); // missing
    expectNoRecordingOpen();
    ClickRow(grid, 4); // outside the card folder
    expectNoRecordingOpen();
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Unlike the missing file and the one outside, this one exists in the card and fails on
    // opening, so it alone brings a message.
    ClickRow(grid, 3); // no sound in it
    expectNoRecordingOpen();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("bad.wav")));
}

TEST_F(PgsJournalPage, TheEmptyRowOfAnEmptyJournalOpensNothing)
{
    page->findChild<QDateEdit *>(QStringLiteral("dtp1"))->setDate(kDay.addDays(1));
    Press(page.get(), QStringLiteral("btn1"));
    // A day without calls still shows one row, which can be clicked although no call stands behind
    // it.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    ClickRow(grid, 1);
    expectNoRecordingOpen();
    QTest::mouseClick(pb1, Qt::LeftButton, {}, QPoint(pb1->width() / 2, 5));
    DoubleClickRow(grid, 1);
    expectNoRecordingOpen();
}

TEST_F(PgsJournalPage, DoubleClickPlaysAndTheTimerMovesTheBar)
{
    DoubleClickRow(grid, 1);
    expectRecordingOpen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mp1->position() > 300; }, kWaitMs));
    EXPECT_TRUE(waitForTick());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pb1->value() > 0; }, kWaitMs));
}

TEST_F(PgsJournalPage, APressOnTheBarPlaysFromTheScaledPosition)
{
    ClickRow(grid, 1);
    ASSERT_TRUE(waitForTick());
    const int x = pb1->width() / 2;
    // Repeats the page's scaling: on a bar 600 wide with a maximum of 3000, x = 300 gives 1500.
    const qint64 target = qint64(pb1->maximum() * (double(x) / pb1->width()));
    QTest::mousePress(pb1, Qt::LeftButton, {}, QPoint(x, 5));
    QTest::mouseRelease(pb1, Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mp1->position() >= target; }, kWaitMs));
    EXPECT_LT(mp1->position(), target + 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mp1->position() > target + 200; }, kWaitMs)); // playing
}

TEST_F(PgsJournalPage, PlayAtTheEndStartsAgainFromTheBeginning)
{
    ClickRow(grid, 1);
    ASSERT_TRUE(waitForTick());
    // The last pixel lies just before the end: 599 of 600 gives 2995 of 3000 ms, so playback ends
    // almost at once.
    QTest::mouseClick(pb1, Qt::LeftButton, {}, QPoint(pb1->width() - 1, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mp1->position() == mp1->length(); }, kWaitMs));
    // Leaves time for an unwanted rewind to show.
    QTest::qWait(200);
    EXPECT_EQ(mp1->position(), mp1->length()); // stands at the end
    QTest::mouseClick(mp1->findChildren<QToolButton *>().first(), Qt::LeftButton); // Play
    // The upper bound proves a new start, since playing on from the end could not give a position
    // below 1500.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mp1->position() > 100 && mp1->position() < 1500; }, kWaitMs));
}

TEST_F(PgsJournalPage, RefreshAndSortingDuringPlaybackLeaveItAlone)
{
    DoubleClickRow(grid, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mp1->position() > 200; }, kWaitMs));
    Press(page.get(), QStringLiteral("btn1"));
    ClickTitle(grid, 0);
    expectRecordingOpen();
    // Taken after the refresh and the sort, so that further progress shows playback outlived both.
    const qint64 before = mp1->position();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mp1->position() > before + 200; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pb1->value() > 0; }, kWaitMs));
}

TEST_F(PgsJournalPage, ExportCopiesTheRecordingAndReportsAFailedCopy)
{
    ClickRow(grid, 1);
    const QString target = card.path(QStringLiteral("copy.wav"));
    // An older file stands at the target, so the export has to replace it, not merely create it.
    card.write(QStringLiteral("copy.wav"), "an older file");
    dialogs.saveFiles.enqueue(target);
    QTest::mouseClick(btnSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.filters, QStringList({"WAV (*.wav) wav"}));
    EXPECT_EQ(card.read(QStringLiteral("copy.wav")), Wav(kRecordingMs));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    card.write(QStringLiteral("kept.wav"), "an older file");
    // The source vanishes after its row was opened, so the copy fails. The older target must
    // survive, which rules out removing it before the source is known to be readable.
    QFile::remove(card.path(QStringLiteral("rec1.wav")));
    dialogs.saveFiles.enqueue(card.path(QStringLiteral("kept.wav")));
    QTest::mouseClick(btnSave, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось скопировать запись")));
    EXPECT_EQ(card.read(QStringLiteral("kept.wav")), QByteArray("an older file"));
}

} // namespace
