// SPDX-License-Identifier: GPL-3.0-or-later
#include "calljournalpage.h"

#include "calljournal.h"
#include "carddir.h"
#include "carderror.h"
#include "datepicker.h"
#include "dialogs.h"
#include "durationfill.h"
#include "errorreport.h"
#include "journalcontrols.h"
#include "journalgrid.h"
#include "journalview.h"
#include "lognames.h"
#include "mediaplayer.h"
#include "pagekeys.h"
#include "recording.h"
#include "savefile.h"
#include "waitcursor.h"
#include "workprogress.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Builds the call journal page and plays, seeks in and copies the recording of the chosen call.
// The constructor makes the controls, lays them out and then connects them, an order that matters
// because the later steps use pointers set by the first. Choosing a row drops the open recording
// and opens the new one; from then on a timer carries the player's length and position to the bar,
// and a press on the bar is turned back into a player position. Rows come from JournalView and
// durations from DurationFill; the page links the two.
const QMargins kPageMargins(9, 3, 3, 3);
constexpr int kGridToBar = 6;
constexpr int kBarToBox = 1;
constexpr int kBarHeight = 17;
constexpr int kButtonGap = 6; // between the two exports
const QSize kPlayerSize(103, 30);
// The text columns start at their widths here and share what the others
// leave of the grid's width. The last column keeps the recording's name out
// of sight.
const QVector<int> kCallWidths{120, 70, 120, 150, 90, 90, 40, 40, 0};
const QVector<int> kCallTextColumns{CallColumn::Address, CallColumn::Channel};
constexpr int kTimerMs = 500;
const QString kWavFilter = QStringLiteral("WAV (*.wav)");
const QString kWavSuffix = QStringLiteral("wav");
const QString kBarColours = QStringLiteral(
    "QProgressBar { background-color: rgb(255, 255, 0); border: none; }"
    "QProgressBar::chunk { background-color: rgb(166, 202, 240); }");

// Ends in a throw, so copyRecording can call it without a return of its own.
[[noreturn]] void copyFailed(const QString &source, const QString &target, const QString &reason)
{
    // The three texts go in with one arg call: a path that itself holds "%2" stays as it is, where
    // chained calls would replace it.
    throw CardError(QStringLiteral("Не удалось скопировать запись %1 в файл %2: %3").arg(source, target, reason));
}

// Copies a recording whole or not at all, through the card writer: a failed
// copy leaves an existing target as it was and is reported with its reason.
void copyRecording(const QString &source, const QString &target)
{
    // An empty path is refused here, before the target is touched, and so gets a reason the user
    // can understand.
    if (source.isEmpty())
        copyFailed(source, target, QStringLiteral("запись не указана или лежит вне папки карты"));
    // The result tests true when the copy failed and then holds the reason; after a good copy the
    // function simply ends.
    if (const FileFailure failure = tryCopyFile(source, target))
        copyFailed(source, target, *failure);
}
} // namespace

CallJournalPage::CallJournalPage(QWidget *parent)
    : QWidget(parent)
{
    setUpControls();
    layOutControls();
    connectHandlers();
}

// The widgets get a parent when they are made and are deleted with it, so the page frees none by
// hand.
CallJournalPage::~CallJournalPage() = default;

void CallJournalPage::setUpControls()
{
    m_view = new JournalView(JournalFilterBar::Choice::Directions, false, kCallTitles, kCallWidths, kCallTextColumns,
                             buildCallRows, this);
    // The grid belongs to the view; the page keeps the pointer for its signals, its current row
    // and its cells.
    m_journalGrid = m_view->grid();
    m_durationProgress = new WorkProgress(this);
    m_durationProgress->setObjectName(QStringLiteral("durationProgress"));
    m_durations = new DurationFill(m_view, m_durationProgress, this);
    m_positionBar = new QProgressBar(this);
    m_positionBar->setObjectName(QStringLiteral("positionBar"));
    m_positionBar->setTextVisible(false);
    // A new QProgressBar stands below its minimum, at -1, until it is given a value.
    m_positionBar->setValue(0);
    m_positionBar->setFixedHeight(kBarHeight);
    m_intervalBox = new QGroupBox(QStringLiteral("Дополнительно"), this);
    m_intervalBox->setObjectName(QStringLiteral("intervalBox"));
    m_fromDate = makeDatePicker(m_intervalBox, QStringLiteral("fromDate"));
    m_toDate = makeDatePicker(m_intervalBox, QStringLiteral("toDate"));
    m_refreshButton = makeButton(kRefreshCaption, m_intervalBox, QStringLiteral("refreshButton"));
    m_player = new MediaPlayer(m_intervalBox);
    m_player->setObjectName(QStringLiteral("player"));
    m_player->setFixedSize(kPlayerSize);
    // The enabled state doubles as a flag: playRecording takes an enabled player to mean that a
    // recording is open.
    m_player->setEnabled(false);
    m_exportButton = makeButton(QStringLiteral("Экспорт"), m_intervalBox, QStringLiteral("exportButton"));
    // This state is a flag too: seek does nothing while the button is disabled.
    m_exportButton->setEnabled(false);
    m_exportJournalButton = makeButton(QStringLiteral("Экспорт журнала"), m_intervalBox,
                                       QStringLiteral("exportJournalButton"));
    // Widens the button when its caption needs more room than it has: a width of 75 with a hint of
    // 110 becomes 110, while a width of 120 stays.
    m_exportJournalButton->setFixedWidth(qMax(m_exportJournalButton->width(), m_exportJournalButton->sizeHint().width()));
    m_positionTimer = new QTimer(this);
    m_positionTimer->setObjectName(QStringLiteral("positionTimer"));
    m_positionTimer->setInterval(kTimerMs);

    // Comes last because the controls named here must exist before they can be chained.
    setTabChain({m_journalGrid, m_positionBar, m_player, m_fromDate, m_toDate, m_exportJournalButton, m_exportButton,
                 m_refreshButton});
}

void CallJournalPage::layOutControls()
{
    QGridLayout *box = layOutIntervalBox(m_intervalBox, m_fromDate, m_toDate, m_refreshButton, m_exportButton);
    auto *recordingLabel = new QLabel(QStringLiteral("Звуковой файл"), m_intervalBox);
    recordingLabel->setObjectName(QStringLiteral("recordingLabel"));
    box->addWidget(recordingLabel, IntervalBox::LabelRow, IntervalBox::MiddleColumn, Qt::AlignHCenter | Qt::AlignTop);
    box->addWidget(m_player, IntervalBox::PickerRow, IntervalBox::MiddleColumn);
    auto *journalExport = new QHBoxLayout;
    // The stretch takes the spare width, so the button stands at the right end of its cell with
    // the 6 pixel gap after it.
    journalExport->addStretch();
    journalExport->addWidget(m_exportJournalButton);
    journalExport->addSpacing(kButtonGap);
    box->addLayout(journalExport, IntervalBox::ButtonRow, IntervalBox::NoteColumn);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargins);
    // The gaps are added one by one below; a default spacing would be added on top of them.
    page->setSpacing(0);
    page->addWidget(m_view, 1);
    m_view->addProgress(m_durationProgress);
    page->addSpacing(kGridToBar);
    page->addWidget(m_positionBar);
    page->addSpacing(kBarToBox);
    page->addWidget(m_intervalBox);
}

void CallJournalPage::connectHandlers()
{
    onUserAction(m_refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    addRefreshKeys(m_refreshButton);
    onUserAction(m_exportButton, &QPushButton::clicked, this, [this] { exportRecording(); });
    onUserAction(m_exportJournalButton, &QPushButton::clicked, this, [this] {
        // The writer is handed over rather than run here, so it may run after this handler has
        // returned.
        exportShownRows(m_view, [this](std::function<void()> write) { m_durations->whenComplete(std::move(write)); });
    });
    onUserAction(m_journalGrid, &JournalGrid::rowChosen, this, [this] { openChosenRecording(); });
    onUserAction(m_journalGrid, &JournalGrid::gridDoubleClicked, this, [this] { playRecording(); });
    onUserAction(m_journalGrid, &JournalGrid::titleClicked, this, [this](int column) { sortByTitle(column); });
    connect(m_view, &JournalView::journalTaken, m_durations, &DurationFill::start);
    onUserAction(m_positionTimer, &QTimer::timeout, this, [this] { showPosition(); });
    connect(m_view, &JournalView::busyChanged, this, &CallJournalPage::showBusy);
    // QProgressBar has no signal for a mouse press, so the page watches the bar's events itself.
    m_positionBar->installEventFilter(this);
}

void CallJournalPage::cardOpened()
{
    presetInterval(m_fromDate, m_toDate);
    m_positionBar->setStyleSheet(kBarColours);
}

// A click on the bar plays the recording from where it was clicked.
bool CallJournalPage::eventFilter(QObject *watched, QEvent *event)
{
    // seek runs inside guarded because Qt does not support exceptions passing through its event
    // delivery.
    if (watched == m_positionBar && event->type() == QEvent::MouseButtonPress)
        guarded([&] { seek(*static_cast<QMouseEvent *>(event)); });
    // The press is not consumed: the base filter returns false, and the bar still gets the event.
    return QWidget::eventFilter(watched, event);
}

// "Обновить", or "Отмена" while the journal is being built. The open
// recording, the timer and the bar go on as they are.
void CallJournalPage::refresh()
{
    // The dates are passed on both kinds of press; the view knows whether this one starts a build
    // or cancels it.
    m_view->refreshPressed(m_fromDate->takeDate(), m_toDate->takeDate());
}

void CallJournalPage::showBusy()
{
    m_refreshButton->setText(m_view->refreshCaption());
    m_exportJournalButton->setEnabled(!m_view->isBusy());
}

void CallJournalPage::sortByTitle(int column)
{
    // Sorting by length before the durations are in would order cells still to be filled, so that
    // sort is queued; other columns sort at once.
    if (column == CallColumn::Length)
        m_durations->whenComplete([this] { m_view->sortByTitle(CallColumn::Length); });
    else
        m_view->sortByTitle(column);
}

QString CallJournalPage::currentRecordingName() const
{
    const int row = m_journalGrid->currentRow();
    // Recordings are looked up from row 1 on; row 0 or a negative row gives an empty name.
    return row > 0 ? m_journalGrid->table().cell(row, CallColumn::File) : QString();
}

// First puts the page into its state without a recording, and switches the controls on again as
// the last steps. An early return or an exception from open therefore leaves the timer stopped and
// the player and the export disabled.
void CallJournalPage::openChosenRecording()
{
    m_positionTimer->stop();
    const QString path = recordingPath(currentRecordingName());
    m_player->close();
    m_player->setEnabled(false);
    m_positionBar->setValue(0);
    m_exportButton->setEnabled(false);
    // A call without a recording file is no error: the page stays quietly without one.
    if (path.isEmpty() || !fileExists(path))
        return;
    m_player->setFileName(path);
    m_player->open(); // a recording it cannot open is reported; the page stays without one
    m_player->setEnabled(true);
    m_positionTimer->start();
    // Also lets seek answer presses on the bar from now on.
    m_exportButton->setEnabled(true);
}

void CallJournalPage::playRecording()
{
    if (m_player->isEnabled())
        m_player->play();
}

void CallJournalPage::seek(const QMouseEvent &event)
{
    if (!m_exportButton->isEnabled())
        return;
    m_player->stop();
    // The press position is a floating-point number, so the division keeps its fraction. On a bar
    // 400 wide, a press at 100 gives 0.25; with a maximum of 8000 the player is set to 2000.
    const double share = event.position().x() / m_positionBar->width();
    m_player->setPosition(static_cast<qint64>(std::trunc(m_positionBar->maximum() * share)));
    m_player->play();
}

void CallJournalPage::showPosition()
{
    // A range of 0 to 0 would turn the bar into Qt's busy indicator.
    m_positionBar->setMaximum(static_cast<int>(qMax<qint64>(1, m_player->length())));
    // The maximum has to be set first, and the position capped to it, because QProgressBar ignores
    // a value outside its range. With a length of 8000, a position of 8010 is shown as 8000.
    m_positionBar->setValue(static_cast<int>(qMin<qint64>(m_player->position(), m_positionBar->maximum())));
}

void CallJournalPage::exportRecording()
{
    const QString target = Dialogs::instance().saveFileName(kWavFilter, kWavSuffix);
    if (target.isEmpty())
        return;
    {
        // The inner block ends the wait cursor before the confirmation appears, and also when the
        // copy throws.
        const WaitCursor wait;
        // The source is looked up from the grid's current row, not asked of the player. A failed
        // copy throws, so confirmSaved is not reached.
        copyRecording(recordingPath(currentRecordingName()), target);
    }
    confirmSaved();
}
