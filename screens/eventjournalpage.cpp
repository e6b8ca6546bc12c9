#include "eventjournalpage.h"

#include "anchors.h"
#include "dialogs.h"
#include "errorreport.h"
#include "eventjournal.h"
#include "journal.h"
#include "journalcontrols.h"
#include "journalgrid.h"
#include "journalview.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
const QSize kDesignSize(732, 493);
const QSize kGroupDesignSize(720, 112);
const QVector<int> kEventWidths{120, 120, 150, -1, 90, 90, 40, 40, 30};
const QString kCsvFilter = QStringLiteral("CSV (*.CSV)");
const QString kCsvSuffix = QStringLiteral("csv");
} // namespace

EventJournalPage::EventJournalPage(QWidget *parent)
    : QWidget(parent)
{
    setUpControls();
    connect(btn1, &QPushButton::clicked, this, [this] { guarded([this] { btn1Click(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveClick(); }); });
    connect(jvsg1, &JournalGrid::titleClicked, this,
            [this](int column) { guarded([&] { jvsg1CaptionClick(column); }); });
    connect(view, &JournalView::busyChanged, this, &EventJournalPage::showBusy);
}

EventJournalPage::~EventJournalPage() = default;

void EventJournalPage::setUpControls()
{
    resize(kDesignSize);
    view = new JournalView(JournalFilterBar::Choice::Kinds, true, kEventTitles, kEventWidths, buildEventJournal, this);
    jvsg1 = view->grid();
    jvsg1->setObjectName(QStringLiteral("jvsg1"));
    grp1 = new QGroupBox(QStringLiteral("Дополнительно"), this);
    grp1->setObjectName(QStringLiteral("grp1"));
    lbl1 = new QLabel(QStringLiteral("* - начало события ранее левой границы интервала"), grp1);
    lbl2 = new QLabel(QStringLiteral("Интервал (с ... по)"), grp1);
    dtp1 = makeDatePicker(grp1, QStringLiteral("dtp1"));
    dtp2 = makeDatePicker(grp1, QStringLiteral("dtp2"));
    btn1 = new QPushButton(kRefreshCaption, grp1);
    btn1->setObjectName(QStringLiteral("btn1"));
    btnSave = new QPushButton(QStringLiteral("Экспорт"), grp1);
    btnSave->setObjectName(QStringLiteral("btnSave"));

    auto *page = new Anchors(this, kDesignSize);
    page->place(view, QRect(9, 3, 720, 369), Anchors::kAll);
    page->place(grp1, QRect(9, 378, 720, 112), Anchors::Left | Anchors::Right | Anchors::Bottom);
    auto *group = new Anchors(grp1, kGroupDesignSize);
    group->place(lbl1, QRect(QPoint(14, 24), lbl1->sizeHint()), Anchors::Left | Anchors::Bottom);
    group->place(lbl2, QRect(QPoint(534, 16), lbl2->sizeHint()), Anchors::Right | Anchors::Bottom);
    group->place(dtp1, QRect(454, 40, 103, 21), Anchors::Top | Anchors::Right);
    group->place(dtp2, QRect(598, 40, 103, 21), Anchors::Top | Anchors::Right);
    group->place(btn1, QRect(598, 72, 103, 25), Anchors::Top | Anchors::Right);
    group->place(btnSave, QRect(326, 72, 103, 25));

    setTabOrder(jvsg1, dtp1);
    setTabOrder(dtp1, dtp2);
    setTabOrder(dtp2, btnSave);
    setTabOrder(btnSave, btn1);
}

void EventJournalPage::cardOpened()
{
    J = std::make_unique<CardLogs>();
    presetInterval(*J, dtp1, dtp2);
}

void EventJournalPage::showFiltered(const QDate &first, const QDate &last, const QString &search)
{
    dtp1->setDate(first);
    dtp2->setDate(last);
    view->filterBar()->setSearchText(search);
    view->refresh(first, last);
}

void EventJournalPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameResize();
}

void EventJournalPage::frameResize()
{
    jvsg1->applyWidths();
}

// "Обновить", or "Отмена" while the journal is being built.
void EventJournalPage::btn1Click()
{
    view->refreshPressed(dtp1->date(), dtp2->date());
}

void EventJournalPage::showBusy()
{
    btn1->setText(view->refreshCaption());
    btnSave->setEnabled(!view->isBusy());
}

void EventJournalPage::btnSaveClick()
{
    const QString path = Dialogs::instance().saveFileName(kCsvFilter, kCsvSuffix);
    if (path.isEmpty())
        return;
    view->exportCsv(path);
}

void EventJournalPage::jvsg1CaptionClick(int column)
{
    view->sortByTitle(column);
}
