// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/calljournalpage.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/savefile.h"
#include "journals/calljournal.h"
#include "journals/cellformat.h"
#include "journals/lognames.h"
#include "journals/recording.h"
#include "screens/common/datepicker.h"
#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"
#include "screens/common/journalcontrols.h"
#include "screens/common/pagekeys.h"
#include "screens/common/waitcursor.h"
#include "screens/common/workprogress.h"
#include "screens/journal/durationfill.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journalview.h"
#include "screens/player/mediaplayer.h"
#include "screens/player/seekstrip.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QMargins kPageMargins(9, 3, 3, 3);
constexpr int kGridToBar = 6;
constexpr int kBarToBox = 1;
constexpr int kBarHeight = 17;
constexpr int kButtonGap = 6; // between the two exports, and the time label and the player
const QSize kPlayerSize(103, 30);
// Each column is as wide as the widest of its usual texts; the text columns
// start at their samples' widths and share what the others leave of the
// grid's width. The last column keeps the recording's name out of sight.
QStringList callSamples()
{
    using Kind = JournalCell::Kind;
    // One sample for each column, in the order of the column titles; a new column needs its sample
    // at the same place here.
    return {CellFormat::widestUsual(Kind::DateTime), kIncomingCall, JournalGrid::kAddressSample,
            JournalGrid::kChannelSample, CellFormat::widestUsual(Kind::Seconds),
            CellFormat::widestUsual(Kind::Length), JournalGrid::kNumberSample, JournalGrid::kNumberSample,
            QString()};
}
const QVector<int> kCallTextColumns{CallColumn::Address, CallColumn::Channel};
// The time label counts whole seconds, so two ticks a second keep it at most about half a second
// behind.
constexpr int kTimerMs = 500;
const QString kWavFilter = QStringLiteral("WAV (*.wav)");
const QString kWavSuffix = QStringLiteral("wav");
const QString kBarColours = QStringLiteral(
    "QProgressBar { background-color: rgb(255, 255, 0); border: none; }"
    "QProgressBar:focus { border: 1px dotted black; }"
    "QProgressBar::chunk { background-color: rgb(166, 202, 240); }");
const QString kFieldSeparator = QStringLiteral(" · "); // the address itself may hold a comma

// The call journal's rows, their recordings' lengths to come (DurationFill).
std::shared_ptr<const Journal> assembleCallRows(const Card &card, const QDate &first, const QDate &last,
                                               const AssemblyControl &control, AssemblyReport &report)
{
    // Filled through a modifiable pointer and handed out as const: once it is returned, holders of
    // the result can read the rows but not change them through it.
    auto journal = std::make_shared<CallJournal>();
    report = buildCallRows(card, first, last, *journal, control);
    return journal;
}

[[noreturn]] void copyFailed(const QString &source, const QString &target, const QString &reason)
{
    // The three-argument arg() replaces the markers in one pass, so a "%2" inside a path is copied
    // as it is and not taken for a marker. Chained calls would substitute into the text already
    // inserted.
    throw CardError(CallJournalPage::tr("Не удалось скопировать запись %1 в файл %2: %3").arg(source, target, reason));
}

// Copies a recording whole or not at all, through the card writer: a failed
// copy leaves an existing target as it was and is reported with its reason.
void copyRecording(const CardPath &source, const QString &target)
{
    // Checked first, because an empty path names no file and would give a copy error that says
    // nothing of the cause.
    if (source.path().isEmpty())
        copyFailed(source.path(), target, CallJournalPage::tr("запись не указана или лежит вне папки карты"));
    // A result that tests true is a failure and carries its reason; falling through to the end
    // means that the copy succeeded.
    if (const FileFailure failure = tryCopyFile(source, CardPath(target)))
        copyFailed(source.path(), target, *failure);
}
} // namespace

CallJournalPage::CallJournalPage(const Card &card, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
    , m_dialogs(dialogs)
{
    // The order matters: the layouts take in widgets that must exist already, and the handlers
    // connect to the same widgets.
    setUpControls();
    layOutControls();
    connectHandlers();
}

CallJournalPage::~CallJournalPage() = default;

void CallJournalPage::setUpControls()
{
    // The builder captures a copy of the card, not the page, so running it does not depend on the
    // page's members.
    m_view = new JournalView(JournalFilterBar::Choice::Directions, false, kCallTitles, callSamples(), kCallTextColumns,
                             [card = m_card](const QDate &first, const QDate &last,
                                             const AssemblyControl &control, AssemblyReport &report) {
                                 return assembleCallRows(card, first, last, control, report);
                             },
                             m_dialogs, this);
    m_journalGrid = m_view->grid();
    m_journalGrid->setAccessibleName(tr("Журнал ПГС"));
    m_durationProgress = new WorkProgress(this);
    m_durationProgress->setObjectName(QStringLiteral("durationProgress"));
    // Created after the view and the progress indicator, since it is given both; it supplies the
    // recordings' lengths after the rows have been shown.
    m_durations = new DurationFill(m_card, m_view, m_durationProgress, m_dialogs, this);
    m_positionBar = new SeekStrip(this);
    m_positionBar->setObjectName(QStringLiteral("positionBar"));
    m_positionBar->setFixedHeight(kBarHeight);
    // The strip, the player and the recording's export button start disabled, the state
    // openChosenRecording returns to when the chosen row has no recording file.
    m_positionBar->setEnabled(false);
    m_positionBar->setAccessibleName(tr("Позиция в записи"));
    m_positionBar->setToolTip(tr("Позиция в записи: щелчок, стрелки (на 5 с), Home, End; пробел — пауза"));
    m_intervalBox = new QGroupBox(tr("Дополнительно"), this);
    m_intervalBox->setObjectName(QStringLiteral("intervalBox"));
    m_fromDate = makeDatePicker(m_intervalBox, QStringLiteral("fromDate"));
    m_toDate = makeDatePicker(m_intervalBox, QStringLiteral("toDate"));
    m_refreshButton = makeButton(refreshButtonText(), m_intervalBox, QStringLiteral("refreshButton"));
    m_player = new MediaPlayer(m_dialogs, m_intervalBox);
    m_player->setObjectName(QStringLiteral("player"));
    m_player->setFixedSize(kPlayerSize);
    m_player->setEnabled(false);
    m_recordingLabel = new QLabel(m_intervalBox);
    m_recordingLabel->setObjectName(QStringLiteral("recordingShown"));
    m_recordingLabel->setAccessibleName(tr("Открытая запись"));
    // A long address is cut at the column's edge rather than widening the box.
    m_recordingLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_timeLabel = new QLabel(m_intervalBox);
    m_timeLabel->setObjectName(QStringLiteral("recordingTime"));
    m_timeLabel->setAccessibleName(tr("Время записи"));
    m_timeLabel->setContentsMargins(0, 0, kButtonGap, 0);
    m_exportButton = makeButton(tr("Экспорт"), m_intervalBox, QStringLiteral("exportButton"));
    m_exportButton->setEnabled(false);
    m_exportJournalButton = makeButton(tr("Экспорт журнала"), m_intervalBox,
                                       QStringLiteral("exportJournalButton"));
    // Takes the larger of the width makeButton gave and the width the caption asks for, so the
    // longer caption is not cut and the button is no narrower than it was made.
    m_exportJournalButton->setFixedWidth(qMax(m_exportJournalButton->width(), m_exportJournalButton->sizeHint().width()));
    m_positionTimer = new QTimer(this);
    m_positionTimer->setObjectName(QStringLiteral("positionTimer"));
    m_positionTimer->setInterval(kTimerMs);

    setTabChain({m_journalGrid, m_player, m_positionBar, m_fromDate, m_toDate, m_exportJournalButton, m_exportButton,
                 m_refreshButton});
}

void CallJournalPage::layOutControls()
{
    // The helper places the pickers, the refresh button and the recording's export button; the
    // rest of this method fills the middle and note columns of the grid it returns.
    QGridLayout *box = layOutIntervalBox(m_intervalBox, m_fromDate, m_toDate, m_refreshButton, m_exportButton);
    auto *recordingLabel = new QLabel(tr("Звуковой файл"), m_intervalBox);
    recordingLabel->setObjectName(QStringLiteral("recordingLabel"));
    box->addWidget(recordingLabel, IntervalBox::LabelRow, IntervalBox::MiddleColumn, Qt::AlignHCenter | Qt::AlignTop);
    box->addWidget(m_player, IntervalBox::PickerRow, IntervalBox::MiddleColumn);
    box->addWidget(m_recordingLabel, IntervalBox::LabelRow, IntervalBox::NoteColumn, Qt::AlignTop);
    box->addWidget(m_timeLabel, IntervalBox::PickerRow, IntervalBox::NoteColumn, Qt::AlignRight | Qt::AlignVCenter);
    auto *journalExport = new QHBoxLayout;
    // The stretch takes the spare width and pushes the button to the right of its cell, where the
    // spacing added after it keeps 6 pixels free.
    journalExport->addStretch();
    journalExport->addWidget(m_exportJournalButton);
    journalExport->addSpacing(kButtonGap);
    box->addLayout(journalExport, IntervalBox::ButtonRow, IntervalBox::NoteColumn);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargins);
    // With no general spacing the gaps are those added by hand: 6 pixels above the position strip
    // and 1 below it.
    page->setSpacing(0);
    // The view is the one item with a stretch factor, so extra height goes to the journal and the
    // strip and box keep theirs.
    page->addWidget(m_view, 1);
    m_view->addProgress(m_durationProgress);
    page->addSpacing(kGridToBar);
    page->addWidget(m_positionBar);
    page->addSpacing(kBarToBox);
    page->addWidget(m_intervalBox);
}

void CallJournalPage::connectHandlers()
{
    onUserAction(m_dialogs, m_refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    addRefreshKeys(m_refreshButton);
    onUserAction(m_dialogs, m_exportButton, &QPushButton::clicked, this, [this] { exportRecording(); });
    onUserAction(m_dialogs, m_exportJournalButton, &QPushButton::clicked, this, [this] {
        // The write is handed to the duration fill instead of being run at once, so the exported
        // rows have their lengths. The handler may therefore return before anything is written.
        exportShownRows(m_dialogs, m_view, [this](std::function<void()> write) { m_durations->whenComplete(std::move(write)); });
    });
    onUserAction(m_dialogs, m_journalGrid, &JournalGrid::rowChosen, this, [this] { openChosenRecording(); });
    onUserAction(m_dialogs, m_journalGrid, &JournalGrid::gridDoubleClicked, this, [this] { playRecording(); });
    onUserAction(m_dialogs, m_journalGrid, &JournalGrid::titleClicked, this, [this](int column) { sortByTitle(column); });
    // Rows arrive without recording lengths; each journal the view takes starts the fill that
    // supplies them.
    connect(m_view, &JournalView::journalTaken, m_durations, &DurationFill::start);
    onUserAction(m_dialogs, m_positionTimer, &QTimer::timeout, this, [this] { showPosition(); });
    connect(m_view, &JournalView::busyChanged, this, &CallJournalPage::showBusy);
    onUserAction(m_dialogs, m_positionBar, &SeekStrip::pressed, this, [this](qint64 position) { seekPressed(position); });
    // A key moves the position and leaves playing or pausing as it was, unlike a press on the
    // strip, which goes through seekPressed and may start playback.
    onUserAction(m_dialogs, m_positionBar, &SeekStrip::keyMoved, this, [this](qint64 position) { m_player->setPosition(position); });
    onUserAction(m_dialogs, m_positionBar, &SeekStrip::pauseKeyPressed, this, [this] { m_player->playOrPause(); });
    connect(m_player, &MediaPlayer::positionSet, this, &CallJournalPage::showPosition);
    // The filter sees the grid's key presses before the grid does, which lets eventFilter replace
    // what Enter and Space do there.
    m_journalGrid->installEventFilter(this);
}

void CallJournalPage::cardOpened()
{
    presetInterval(m_card, m_fromDate, m_toDate);
    m_positionBar->setStyleSheet(kBarColours);
}

// Enter or Space on a row plays its recording, as a double click does: the
// grid would only select the row again.
bool CallJournalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_journalGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // This is no slot bound by onUserAction, so the guard is needed here to keep an
            // exception from passing through Qt's event delivery. Returning true afterwards stops
            // the grid from handling the key too.
            guarded(m_dialogs, [this] { playChosenRecording(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// "Обновить", or "Отмена" while the journal is being built. The open
// recording, the timer and the bar go on as they are.
void CallJournalPage::refresh()
{
    m_view->refreshPressed(m_fromDate->takeDate(), m_toDate->takeDate());
}

void CallJournalPage::showBusy()
{
    m_refreshButton->setText(m_view->refreshCaption());
    // The journal's export follows the busy state, while the recording's export button is left
    // alone: it depends on the open recording, not on the rows being built.
    m_exportJournalButton->setEnabled(!m_view->isBusy());
}

void CallJournalPage::sortByTitle(int column)
{
    // Sorting by length waits until the lengths are in, as an order made from a half-filled column
    // would be wrong once the rest arrived. Other columns do not depend on the fill and are sorted
    // at once.
    if (column == CallColumn::Length)
        m_durations->whenComplete([this] { m_view->sortByTitle(CallColumn::Length); });
    else
        m_view->sortByTitle(column);
}

QString CallJournalPage::currentRecordingName() const
{
    // The name comes from the column kept out of sight, so it belongs to the grid's current row,
    // which need not be the recording open in the player.
    return m_journalGrid->journal().cellText(m_journalGrid->currentRow(), CallColumn::File);
}

void CallJournalPage::openChosenRecording()
{
    // Stopped before the player is closed, so no tick asks a closed player for its position.
    // Everything is then reset to "no recording", and the early return below leaves the page in
    // that state.
    m_positionTimer->stop();
    const CardPath path = recordingPath(m_card, currentRecordingName());
    m_player->close();
    m_player->setEnabled(false);
    m_positionBar->setEnabled(false);
    m_positionBar->showPosition(0, 0);
    m_recordingLabel->clear();
    m_timeLabel->clear();
    m_exportButton->setEnabled(false);
    if (!path.isFile())
        return;
    m_player->setFile(path);
    m_player->open(); // a recording it cannot open is reported; the page stays without one
    // Enabled after open() has returned: an exception from it skips the lines below and leaves the
    // controls disabled, the labels empty and the timer stopped.
    m_player->setEnabled(true);
    m_positionBar->setEnabled(true);
    const Journal &journal = m_journalGrid->journal();
    const int row = m_journalGrid->currentRow();
    const QString call = QStringList{journal.cellText(row, CallColumn::Time), journal.cellText(row, CallColumn::Address),
                                     journal.cellText(row, CallColumn::Channel)}
                             .join(kFieldSeparator);
    m_recordingLabel->setText(call);
    m_recordingLabel->setToolTip(call);
    // Fills the strip and the time label at once; the timer's first tick comes half a second
    // later.
    showPosition();
    m_positionTimer->start();
    m_exportButton->setEnabled(true);
}

void CallJournalPage::playRecording()
{
    // An enabled player stands for an open recording here, so a double click on a row without one
    // does nothing.
    if (m_player->isEnabled())
        m_player->play();
}

// The keys' way to play: after a refresh the current row may be another
// call than the open recording's, or one whose recording has not been opened.
void CallJournalPage::playChosenRecording()
{
    // The same file is not opened again, so its position is kept and playback goes on from there.
    // If opening finds no file, the player stays disabled and playRecording does nothing.
    if (!m_player->isEnabled() || m_player->fileName() != recordingPath(m_card, currentRecordingName()).path())
        openChosenRecording();
    playRecording();
}

// A press on the strip plays the recording from there; a paused recording
// stays paused, the user resuming it where he put it.
void CallJournalPage::seekPressed(qint64 position)
{
    // The position is set before playing, so sound starts at the pressed place. A recording that
    // is neither playing nor paused starts here too.
    m_player->setPosition(position);
    if (!m_player->isPaused())
        m_player->play();
}

void CallJournalPage::showPosition()
{
    const qint64 position = m_player->position();
    const qint64 length = m_player->length();
    // The strip takes milliseconds as they are, while the label gets whole seconds by integer
    // division: 65900 ms becomes 65 seconds, rounded down.
    m_positionBar->showPosition(position, length);
    m_timeLabel->setText(QStringLiteral("%1 / %2").arg(minutesAndSeconds(position / 1000),
                                                       minutesAndSeconds(length / 1000)));
}

// The dialog proposes the recording's own name, in the folder the last
// recording went to: a dispatcher exports several calls one after another.
void CallJournalPage::exportRecording()
{
    const CardPath source = recordingPath(m_card, currentRecordingName());
    const QString name = QFileInfo(source.path()).fileName();
    // The first export proposes the bare name; after one into D:/calls, a recording 1.wav is
    // proposed as D:/calls/1.wav.
    const QString proposed = m_exportFolder.isEmpty() ? name : QDir(m_exportFolder).filePath(name);
    const QString target = m_dialogs.saveFileName(kWavFilter, kWavSuffix, proposed);
    if (target.isEmpty())
        return;
    // Remembered before the copy, so a copy that fails still leaves the chosen folder as the next
    // proposal.
    m_exportFolder = QFileInfo(target).absolutePath();
    {
        // The block ends the wait cursor's life before the confirmation appears, and also when the
        // copy throws. In that case the confirmation is skipped and the handler reports the error
        // instead.
        const WaitCursor wait;
        copyRecording(source, target);
    }
    confirmSaved(m_dialogs);
}
