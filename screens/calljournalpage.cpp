#include "calljournalpage.h"

#include "anchors.h"
#include "calljournal.h"
#include "carddir.h"
#include "carderror.h"
#include "dialogs.h"
#include "errorreport.h"
#include "lognames.h"
#include "recording.h"
#include "journalcontrols.h"
#include "journalgrid.h"
#include "journalview.h"
#include "mediaplayer.h"
#include "savefile.h"
#include "waitcursor.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {
const QSize kDesignSize(732, 500);
const QSize kGroupDesignSize(720, 112);
// Column 8 keeps the recording's name out of sight.
const QVector<int> kCallWidths{120, 70, 150, -1, 90, 90, 40, 40, 0};
constexpr int kTimerMs = 500;
const QString kWavFilter = QStringLiteral("WAV (*.wav)");
const QString kWavSuffix = QStringLiteral("wav");
const QString kBarColours = QStringLiteral(
    "QProgressBar { background-color: rgb(255, 255, 0); border: none; }"
    "QProgressBar::chunk { background-color: rgb(166, 202, 240); }");
constexpr Anchors::Edges kLeftRightBottom = Anchors::Left | Anchors::Right | Anchors::Bottom;
constexpr Anchors::Edges kTopRight = Anchors::Top | Anchors::Right;

[[noreturn]] void copyFailed(const QString &source, const QString &target, const QString &reason)
{
    throw CardError(QStringLiteral("Не удалось скопировать запись %1 в файл %2: %3").arg(source, target, reason));
}

// Copies a recording whole or not at all, through the card writer: a failed
// copy leaves an existing target as it was and is reported with its reason.
void copyRecording(const QString &source, const QString &target)
{
    if (source.isEmpty())
        copyFailed(source, target, QStringLiteral("запись не указана или лежит вне папки карты"));
    if (const FileFailure failure = tryCopyFile(source, target))
        copyFailed(source, target, *failure);
}
} // namespace

CallJournalPage::CallJournalPage(QWidget *parent)
    : QWidget(parent)
{
    setUpControls();
    connectHandlers();
}

CallJournalPage::~CallJournalPage() = default;

void CallJournalPage::setUpControls()
{
    resize(kDesignSize);
    view = new JournalView(JournalFilterBar::Choice::Directions, false, kCallTitles, kCallWidths, buildCallJournal,
                           this);
    m_journalGrid = view->grid();
    m_journalGrid->setObjectName(QStringLiteral("journalGrid"));
    m_positionBar = new QProgressBar(this);
    m_positionBar->setObjectName(QStringLiteral("positionBar"));
    m_positionBar->setTextVisible(false);
    m_positionBar->setValue(0);
    m_intervalBox = new QGroupBox(QStringLiteral("Дополнительно"), this);
    m_intervalBox->setObjectName(QStringLiteral("intervalBox"));
    lbl1 = new QLabel(QStringLiteral("Интервал (с ... по)"), m_intervalBox);
    lbl3 = new QLabel(QStringLiteral("Звуковой файл"), m_intervalBox);
    m_fromDate = makeDatePicker(m_intervalBox, QStringLiteral("fromDate"));
    m_toDate = makeDatePicker(m_intervalBox, QStringLiteral("toDate"));
    m_refreshButton = new QPushButton(kRefreshCaption, m_intervalBox);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_player = new MediaPlayer(m_intervalBox);
    m_player->setObjectName(QStringLiteral("player"));
    m_player->setEnabled(false);
    m_exportButton = new QPushButton(QStringLiteral("Экспорт"), m_intervalBox);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    m_exportButton->setEnabled(false);
    m_positionTimer = new QTimer(this);
    m_positionTimer->setObjectName(QStringLiteral("positionTimer"));
    m_positionTimer->setInterval(kTimerMs);

    auto *page = new Anchors(this, kDesignSize);
    page->place(view, QRect(9, 3, 720, 358), Anchors::kAll);
    page->place(m_positionBar, QRect(9, 367, 720, 17), kLeftRightBottom);
    page->place(m_intervalBox, QRect(9, 385, 720, 112), kLeftRightBottom);
    auto *group = new Anchors(m_intervalBox, kGroupDesignSize);
    group->place(lbl1, QRect(QPoint(534, 16), lbl1->sizeHint()), Anchors::Right | Anchors::Bottom);
    group->place(lbl3, QRect(QPoint(334, 16), lbl3->sizeHint()));
    group->place(m_fromDate, QRect(454, 40, 103, 21), kTopRight);
    group->place(m_toDate, QRect(598, 40, 103, 21), kTopRight);
    group->place(m_refreshButton, QRect(598, 72, 103, 25), kTopRight);
    group->place(m_player, QRect(326, 35, 103, 30));
    group->place(m_exportButton, QRect(326, 72, 103, 25));

    setTabOrder(m_journalGrid, m_positionBar);
    setTabOrder(m_positionBar, m_player);
    setTabOrder(m_player, m_fromDate);
    setTabOrder(m_fromDate, m_toDate);
    setTabOrder(m_toDate, m_exportButton);
    setTabOrder(m_exportButton, m_refreshButton);
}

void CallJournalPage::connectHandlers()
{
    connect(m_refreshButton, &QPushButton::clicked, this, [this] { guarded([this] { btn1Click(); }); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveClick(); }); });
    connect(m_journalGrid, &JournalGrid::rowChosen, this, [this] { guarded([this] { jvsg1Click(); }); });
    connect(m_journalGrid, &JournalGrid::gridDoubleClicked, this, [this] { guarded([this] { jvsg1DblClick(); }); });
    connect(m_journalGrid, &JournalGrid::titleClicked, this,
            [this](int column) { guarded([&] { jvsg1CaptionClick(column); }); });
    connect(m_positionTimer, &QTimer::timeout, this, [this] { guarded([this] { tmr1Timer(); }); });
    connect(view, &JournalView::busyChanged, this, &CallJournalPage::showBusy);
    m_positionBar->installEventFilter(this);
}

void CallJournalPage::cardOpened()
{
    presetInterval(m_fromDate, m_toDate);
    m_positionBar->setStyleSheet(kBarColours);
}

void CallJournalPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameResize();
}

bool CallJournalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_positionBar && event->type() == QEvent::MouseButtonPress)
        guarded([&] { pb1MouseDown(*static_cast<QMouseEvent *>(event)); });
    return QWidget::eventFilter(watched, event);
}

void CallJournalPage::frameResize()
{
    m_journalGrid->applyWidths();
}

// "Обновить", or "Отмена" while the journal is being built. The open
// recording, the timer and the bar go on as they are.
void CallJournalPage::btn1Click()
{
    view->refreshPressed(m_fromDate->date(), m_toDate->date());
}

void CallJournalPage::showBusy()
{
    m_refreshButton->setText(view->refreshCaption());
}

QString CallJournalPage::currentRecordingName() const
{
    const int row = m_journalGrid->currentRow();
    return row > 0 ? m_journalGrid->table().cell(row, CallColumn::File) : QString();
}

void CallJournalPage::jvsg1Click()
{
    m_positionTimer->stop();
    const QString path = recordingPath(currentRecordingName());
    m_player->close();
    m_player->setEnabled(false);
    m_positionBar->setValue(0);
    m_exportButton->setEnabled(false);
    if (path.isEmpty() || !fileExists(path))
        return;
    m_player->setFileName(path);
    m_player->open(); // a recording it cannot open is reported; the page stays without one
    m_player->setEnabled(true);
    m_positionTimer->start();
    m_exportButton->setEnabled(true);
}

void CallJournalPage::jvsg1DblClick()
{
    if (m_player->isEnabled())
        m_player->play();
}

void CallJournalPage::jvsg1CaptionClick(int column)
{
    view->sortByTitle(column);
}

void CallJournalPage::pb1MouseDown(const QMouseEvent &event)
{
    if (!m_exportButton->isEnabled())
        return;
    m_player->stop();
    const double share = event.position().x() / m_positionBar->width();
    m_player->setPosition(static_cast<qint64>(std::trunc(m_positionBar->maximum() * share)));
    m_player->play();
}

void CallJournalPage::tmr1Timer()
{
    // A range of 0 to 0 would turn the bar into Qt's busy indicator.
    m_positionBar->setMaximum(static_cast<int>(qMax<qint64>(1, m_player->length())));
    m_positionBar->setValue(static_cast<int>(qMin<qint64>(m_player->position(), m_positionBar->maximum())));
}

void CallJournalPage::btnSaveClick()
{
    const QString target = Dialogs::instance().saveFileName(kWavFilter, kWavSuffix);
    if (target.isEmpty())
        return;
    {
        const WaitCursor wait;
        copyRecording(recordingPath(currentRecordingName()), target);
    }
    Dialogs::instance().message(QStringLiteral("Сохранено"), Dialogs::Icon::Information);
}
