#include "calljournalpage.h"

#include "anchors.h"
#include "calljournal.h"
#include "carddir.h"
#include "carderror.h"
#include "dialogs.h"
#include "errorreport.h"
#include "journal.h"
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
    const QString reason = tryCopyFile(source, target);
    if (!reason.isEmpty())
        copyFailed(source, target, reason);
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
    jvsg1 = view->grid();
    jvsg1->setObjectName(QStringLiteral("jvsg1"));
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setTextVisible(false);
    pb1->setValue(0);
    grp1 = new QGroupBox(QStringLiteral("Дополнительно"), this);
    grp1->setObjectName(QStringLiteral("grp1"));
    lbl1 = new QLabel(QStringLiteral("Интервал (с ... по)"), grp1);
    lbl3 = new QLabel(QStringLiteral("Звуковой файл"), grp1);
    dtp1 = makeDatePicker(grp1, QStringLiteral("dtp1"));
    dtp2 = makeDatePicker(grp1, QStringLiteral("dtp2"));
    btn1 = new QPushButton(kRefreshCaption, grp1);
    btn1->setObjectName(QStringLiteral("btn1"));
    mp1 = new MediaPlayer(grp1);
    mp1->setObjectName(QStringLiteral("mp1"));
    mp1->setEnabled(false);
    btnSave = new QPushButton(QStringLiteral("Экспорт"), grp1);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setEnabled(false);
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(kTimerMs);

    auto *page = new Anchors(this, kDesignSize);
    page->place(view, QRect(9, 3, 720, 358), Anchors::kAll);
    page->place(pb1, QRect(9, 367, 720, 17), kLeftRightBottom);
    page->place(grp1, QRect(9, 385, 720, 112), kLeftRightBottom);
    auto *group = new Anchors(grp1, kGroupDesignSize);
    group->place(lbl1, QRect(QPoint(534, 16), lbl1->sizeHint()), Anchors::Right | Anchors::Bottom);
    group->place(lbl3, QRect(QPoint(334, 16), lbl3->sizeHint()));
    group->place(dtp1, QRect(454, 40, 103, 21), kTopRight);
    group->place(dtp2, QRect(598, 40, 103, 21), kTopRight);
    group->place(btn1, QRect(598, 72, 103, 25), kTopRight);
    group->place(mp1, QRect(326, 35, 103, 30));
    group->place(btnSave, QRect(326, 72, 103, 25));

    setTabOrder(jvsg1, pb1);
    setTabOrder(pb1, mp1);
    setTabOrder(mp1, dtp1);
    setTabOrder(dtp1, dtp2);
    setTabOrder(dtp2, btnSave);
    setTabOrder(btnSave, btn1);
}

void CallJournalPage::connectHandlers()
{
    connect(btn1, &QPushButton::clicked, this, [this] { guarded([this] { btn1Click(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveClick(); }); });
    connect(jvsg1, &JournalGrid::rowChosen, this, [this] { guarded([this] { jvsg1Click(); }); });
    connect(jvsg1, &JournalGrid::gridDoubleClicked, this, [this] { guarded([this] { jvsg1DblClick(); }); });
    connect(jvsg1, &JournalGrid::titleClicked, this,
            [this](int column) { guarded([&] { jvsg1CaptionClick(column); }); });
    connect(tmr1, &QTimer::timeout, this, [this] { guarded([this] { tmr1Timer(); }); });
    connect(view, &JournalView::busyChanged, this, &CallJournalPage::showBusy);
    pb1->installEventFilter(this);
}

void CallJournalPage::cardOpened()
{
    J = std::make_unique<CardLogs>();
    presetInterval(*J, dtp1, dtp2);
    pb1->setStyleSheet(kBarColours);
}

void CallJournalPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameResize();
}

bool CallJournalPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pb1 && event->type() == QEvent::MouseButtonPress)
        guarded([&] { pb1MouseDown(*static_cast<QMouseEvent *>(event)); });
    return QWidget::eventFilter(watched, event);
}

void CallJournalPage::frameResize()
{
    jvsg1->applyWidths();
}

// "Обновить", or "Отмена" while the journal is being built. The open
// recording, the timer and the bar go on as they are.
void CallJournalPage::btn1Click()
{
    view->refreshPressed(dtp1->date(), dtp2->date());
}

void CallJournalPage::showBusy()
{
    btn1->setText(view->refreshCaption());
}

QString CallJournalPage::currentRecordingName() const
{
    const int row = jvsg1->currentRow();
    return row > 0 ? jvsg1->table().cell(row, CallColumn::File) : QString();
}

void CallJournalPage::jvsg1Click()
{
    tmr1->stop();
    const QString path = CardLogs::recordingPath(currentRecordingName());
    mp1->close();
    mp1->setEnabled(false);
    pb1->setValue(0);
    btnSave->setEnabled(false);
    if (path.isEmpty() || !fileExists(path))
        return;
    mp1->setFileName(path);
    mp1->open(); // a recording it cannot open is reported; the page stays without one
    mp1->setEnabled(true);
    tmr1->start();
    btnSave->setEnabled(true);
}

void CallJournalPage::jvsg1DblClick()
{
    if (mp1->isEnabled())
        mp1->play();
}

void CallJournalPage::jvsg1CaptionClick(int column)
{
    view->sortByTitle(column);
}

void CallJournalPage::pb1MouseDown(const QMouseEvent &event)
{
    if (!btnSave->isEnabled())
        return;
    mp1->stop();
    const double share = event.position().x() / pb1->width();
    mp1->setPosition(static_cast<qint64>(std::trunc(pb1->maximum() * share)));
    mp1->play();
}

void CallJournalPage::tmr1Timer()
{
    // A range of 0 to 0 would turn the bar into Qt's busy indicator.
    pb1->setMaximum(static_cast<int>(qMax<qint64>(1, mp1->length())));
    pb1->setValue(static_cast<int>(qMin<qint64>(mp1->position(), pb1->maximum())));
}

void CallJournalPage::btnSaveClick()
{
    const QString target = Dialogs::instance().saveFileName(kWavFilter, kWavSuffix);
    if (target.isEmpty())
        return;
    {
        const WaitCursor wait;
        copyRecording(CardLogs::recordingPath(currentRecordingName()), target);
    }
    Dialogs::instance().message(QStringLiteral("Сохранено"), Dialogs::Icon::Information);
}
