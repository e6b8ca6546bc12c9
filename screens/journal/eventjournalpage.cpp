// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/eventjournalpage.h"

#include "journals/cellformat.h"
#include "journals/eventjournal.h"
#include "screens/common/datepicker.h"
#include "screens/common/errorreport.h"
#include "screens/common/journalcontrols.h"
#include "screens/common/pagekeys.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journalview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Puts the event journal page together from a journal view and a box with two dates and two
// buttons, and leaves the work to the view. A press of refresh hands the chosen days to the view,
// which gets its rows through assembleEvents; the view's busyChanged comes back to showBusy, which
// sets the buttons. showFiltered is the way in from elsewhere and sets the dates and the address
// before it asks for rows.
const QMargins kPageMargins(9, 3, 3, 3);
constexpr int kSpacing = 6;
// Each column is as wide as the widest of its usual texts; the text columns
// start at their samples' widths and share what the others leave of the
// grid's width.
QStringList eventSamples()
{
    using Kind = JournalCell::Kind;
    // One sample for each column, matched to kEventTitles by position, so a column added or moved
    // there has to be added or moved here too.
    return {CellFormat::widestUsual(Kind::DateTime), CellFormat::widestUsual(Kind::DateTime),
            JournalGrid::kAddressSample, JournalGrid::kChannelSample, CellFormat::widestUsual(Kind::Seconds),
            CellFormat::widestUsual(Kind::Span), JournalGrid::kNumberSample, JournalGrid::kNumberSample,
            kStartedEarlierNote};
}
const QVector<int> kEventTextColumns{EventColumn::Address, EventColumn::Channel};

std::shared_ptr<const Journal> assembleEvents(const Card &card, const QDate &first, const QDate &last,
                                             const AssemblyControl &control, AssemblyReport &report)
{
    // The journal is returned whatever the build came to; how it went is told by report, which is
    // overwritten here.
    auto journal = std::make_shared<EventJournal>();
    report = buildEventJournal(card, first, last, *journal, control);
    return journal;
}
} // namespace

EventJournalPage::EventJournalPage(const Card &card, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
    , m_dialogs(dialogs)
{
    // First, because the widget pointers have no value until it has run, and the layout and the
    // connections below use them.
    setUpControls();
    layOutControls();
    onUserAction(m_dialogs, m_refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    addRefreshKeys(m_refreshButton);
    onUserAction(m_dialogs, m_exportButton, &QPushButton::clicked, this, [this] { exportShownRows(m_dialogs, m_view); });
    onUserAction(m_dialogs, m_journalGrid, &JournalGrid::titleClicked, this, [this](int column) { m_view->sortByTitle(column); });
    connect(m_view, &JournalView::busyChanged, this, &EventJournalPage::showBusy);
}

EventJournalPage::~EventJournalPage() = default;

void EventJournalPage::setUpControls()
{
    // The builder carries its own copy of the card and does not capture the page, since it runs
    // off the interface thread and must not reach into widgets or members from there.
    m_view = new JournalView(JournalFilterBar::Choice::Kinds, true, kEventTitles, eventSamples(), kEventTextColumns,
                             [card = m_card](const QDate &first, const QDate &last,
                                             const AssemblyControl &control, AssemblyReport &report) {
                                 return assembleEvents(card, first, last, control, report);
                             },
                             m_dialogs, this);
    m_journalGrid = m_view->grid();
    m_journalGrid->setAccessibleName(tr("Журнал событий"));
    m_intervalBox = new QGroupBox(tr("Дополнительно"), this);
    m_intervalBox->setObjectName(QStringLiteral("intervalBox"));
    m_fromDate = makeDatePicker(m_intervalBox, QStringLiteral("fromDate"));
    m_toDate = makeDatePicker(m_intervalBox, QStringLiteral("toDate"));
    m_refreshButton = makeButton(refreshButtonText(), m_intervalBox, QStringLiteral("refreshButton"));
    m_exportButton = makeButton(tr("Экспорт"), m_intervalBox, QStringLiteral("exportButton"));

    // Set by hand because Qt's default order is that of creation, which would put refresh before
    // export.
    setTabChain({m_journalGrid, m_fromDate, m_toDate, m_exportButton, m_refreshButton});
}

void EventJournalPage::layOutControls()
{
    QGridLayout *box = layOutIntervalBox(m_intervalBox, m_fromDate, m_toDate, m_refreshButton, m_exportButton);
    auto *note = new QLabel(tr("* - начало события ранее левой границы интервала"), m_intervalBox);
    note->setObjectName(QStringLiteral("noteLabel"));
    box->addWidget(note, IntervalBox::LabelRow, IntervalBox::NoteColumn, 1, 2, Qt::AlignLeft | Qt::AlignBottom);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargins);
    page->setSpacing(kSpacing);
    // Stretch 1 against the box's default 0 gives the view the spare height.
    page->addWidget(m_view, 1);
    page->addWidget(m_intervalBox);
}

void EventJournalPage::cardOpened()
{
    presetInterval(m_card, m_fromDate, m_toDate);
}

void EventJournalPage::showFiltered(const QDate &first, const QDate &last, const QString &address)
{
    m_fromDate->setDate(first);
    m_toDate->setDate(last);
    m_view->filterBar()->showAddress(address);
    // Not refreshPressed: while a journal is being built that press means cancel, and the days
    // asked for here would not be shown.
    m_view->refresh(first, last);
}

// "Обновить", or "Отмена" while the journal is being built.
void EventJournalPage::refresh()
{
    m_view->refreshPressed(m_fromDate->takeDate(), m_toDate->takeDate());
}

void EventJournalPage::showBusy()
{
    // Both values are read from the view's present state rather than toggled, so a repeated signal
    // does no harm. The refresh button stays enabled, as it is the one that cancels.
    m_refreshButton->setText(m_view->refreshCaption());
    m_exportButton->setEnabled(!m_view->isBusy());
}
