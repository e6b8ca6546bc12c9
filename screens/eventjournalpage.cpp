/*
 * Lays out a page with an event journal above a box that holds a date interval, a refresh button
 * and an export button, and passes the user's actions on to the JournalView. The interval travels
 * from the two pickers into the view, which gathers the rows with buildEventJournal and reports
 * its state back through busyChanged, where the buttons are brought into line. Controls have to
 * exist before the constructor connects them, and a card's opening presets the interval.
 */
#include "eventjournalpage.h"

#include "anchors.h"
#include "dialogs.h"
#include "errorreport.h"
#include "eventjournal.h"
#include "journalcontrols.h"
#include "journalgrid.h"
#include "journalview.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
const QSize kDesignSize(732, 493);
// Must equal the size of the interval box's rectangle on the page, since the anchors inside the
// box are reckoned from it.
const QSize kGroupDesignSize(720, 112);
const QVector<int> kEventWidths{120, 120, 150, -1, 90, 90, 40, 40, 30};
const QString kCsvFilter = QStringLiteral("CSV (*.CSV)");
const QString kCsvSuffix = QStringLiteral("csv");
} // namespace

EventJournalPage::EventJournalPage(QWidget *parent)
    : QWidget(parent)
{
    setUpControls();
    onUserAction(m_refreshButton, &QPushButton::clicked, this, [this] { btn1Click(); });
    // An exception must not leave a slot into Qt's event loop; guarded reports it and ends just
    // this action.
    connect(m_exportButton, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveClick(); }); });
    connect(m_journalGrid, &JournalGrid::titleClicked, this,
            [this](int column) { guarded([&] { jvsg1CaptionClick(column); }); });
    connect(view, &JournalView::busyChanged, this, &EventJournalPage::showBusy);
}

EventJournalPage::~EventJournalPage() = default;

void EventJournalPage::setUpControls()
{
    resize(kDesignSize);
    view = new JournalView(JournalFilterBar::Choice::Kinds, true, kEventTitles, kEventWidths, buildEventJournal, this);
    m_journalGrid = view->grid();
    m_journalGrid->setObjectName(QStringLiteral("journalGrid"));
    m_intervalBox = new QGroupBox(QStringLiteral("Дополнительно"), this);
    m_intervalBox->setObjectName(QStringLiteral("intervalBox"));
    lbl1 = new QLabel(QStringLiteral("* - начало события ранее левой границы интервала"), m_intervalBox);
    lbl2 = new QLabel(QStringLiteral("Интервал (с ... по)"), m_intervalBox);
    m_fromDate = makeDatePicker(m_intervalBox, QStringLiteral("fromDate"));
    m_toDate = makeDatePicker(m_intervalBox, QStringLiteral("toDate"));
    m_refreshButton = new QPushButton(kRefreshCaption, m_intervalBox);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_exportButton = new QPushButton(QStringLiteral("Экспорт"), m_intervalBox);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));

    auto *page = new Anchors(this, kDesignSize);
    // The rectangles are in design coordinates: 9 + 720 = 729 and 378 + 112 = 490 leave 3 pixels
    // at the right and bottom of 732 x 493.
    page->place(view, QRect(9, 3, 720, 369), Anchors::kAll);
    page->place(m_intervalBox, QRect(9, 378, 720, 112), Anchors::Left | Anchors::Right | Anchors::Bottom);
    auto *group = new Anchors(m_intervalBox, kGroupDesignSize);
    group->place(lbl1, QRect(QPoint(14, 24), lbl1->sizeHint()), Anchors::Left | Anchors::Bottom);
    group->place(lbl2, QRect(QPoint(534, 16), lbl2->sizeHint()), Anchors::Right | Anchors::Bottom);
    group->place(m_fromDate, QRect(454, 40, 103, 21), Anchors::Top | Anchors::Right);
    group->place(m_toDate, QRect(598, 40, 103, 21), Anchors::Top | Anchors::Right);
    group->place(m_refreshButton, QRect(598, 72, 103, 25), Anchors::Top | Anchors::Right);
    group->place(m_exportButton, QRect(326, 72, 103, 25));

    setTabOrder(m_journalGrid, m_fromDate);
    setTabOrder(m_fromDate, m_toDate);
    setTabOrder(m_toDate, m_exportButton);
    setTabOrder(m_exportButton, m_refreshButton);
}

void EventJournalPage::cardOpened()
{
    presetInterval(m_fromDate, m_toDate);
}

void EventJournalPage::showFiltered(const QDate &first, const QDate &last, const QString &search)
{
    // The pickers are set as well as the view, so that the interval on screen matches the rows and
    // a later press of the refresh button repeats it.
    m_fromDate->setDate(first);
    m_toDate->setDate(last);
    // Set before the refresh, so the search text is already in place when the new rows are asked
    // for.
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
    // Column widths depend on the grid's width, so they are worked out again after the base class
    // has handled the resize.
    m_journalGrid->applyWidths();
}

// "Обновить", or "Отмена" while the journal is being built.
void EventJournalPage::btn1Click()
{
    view->refreshPressed(m_fromDate->date(), m_toDate->date());
}

void EventJournalPage::showBusy()
{
    m_refreshButton->setText(view->refreshCaption());
    // Export is shut while the rows are being built and opens again on the next busyChanged that
    // finds the view idle.
    m_exportButton->setEnabled(!view->isBusy());
}

void EventJournalPage::btnSaveClick()
{
    const QString path = Dialogs::instance().saveFileName(kCsvFilter, kCsvSuffix);
    // An empty path means that no file was chosen, so nothing is written.
    if (path.isEmpty())
        return;
    view->exportCsv(path);
}

void EventJournalPage::jvsg1CaptionClick(int column)
{
    view->sortByTitle(column);
}
