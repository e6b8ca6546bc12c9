// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/journal/journalfilterbar.h"

#include "journals/calljournal.h"
#include "screens/common/labelbuddy.h"
#include "screens/common/pagekeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace {

// Each change of the text starts this wait again: letters typed 100 ms apart give one signal, 250
// ms after the last of them.
constexpr int kTypingPauseMs = 250;
constexpr int kSpacing = 6;
// The macro only marks the text for translation under the class's context; tr() looks it up at
// each use.
const char *const kAll = QT_TRANSLATE_NOOP("JournalFilterBar", "Все");
const char *const kCountText = QT_TRANSLATE_NOOP("JournalFilterBar", "Показано %1 из %2");
// The widest count the label keeps room for: millions of rows.
const QString kWidestCount = QStringLiteral("8888888");

QComboBox *makeChoice(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    // Lets the box's width follow its items, which setConcentrators() replaces later.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QLabel *makeLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    labelFor(label, buddy);
    return label;
}

} // namespace

// The signals are connected last, after the boxes are filled, so building the bar tells of no
// change. filterChanged() carries nothing: a listener reads the state through filter().
JournalFilterBar::JournalFilterBar(Choice choice, QWidget *parent)
    : QWidget(parent), m_search(new QLineEdit(this)), m_count(new QLabel(this)), m_typing(new QTimer(this)),
      m_choiceKind(choice)
{
    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_search->setClearButtonEnabled(true);
    addSearchKey(m_search);
    m_concentrator = makeChoice(this, QStringLiteral("concentratorFilter"), {tr(kAll)});
    // Items in the order of the enumeration's values.
    if (choice == Choice::Kinds) {
        m_choice = makeChoice(this, QStringLiteral("kindFilter"),
                              {tr("Все события"), tr("Датчики"),
                               tr("Неисправности"), tr("Система")});
    } else {
        m_choice = makeChoice(this, QStringLiteral("directionFilter"),
                              {tr(kAll), kOutgoingCall, kIncomingCall});
    }
    // The choice has no label beside it: its items tell the eye what it is for.
    m_choice->setAccessibleName(choice == Choice::Kinds ? tr("Вид событий") : tr("Направление вызова"));
    m_count->setObjectName(QStringLiteral("shownLabel"));
    // Room for the counts from the start, so that the row does not move as
    // they come and change at each key typed into the search.
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(tr(kCountText).arg(kWidestCount, kWidestCount)));
    m_address = new QToolButton(this);
    m_address->setObjectName(QStringLiteral("addressFilter"));
    m_address->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_address->setToolTip(tr("Показать все адреса"));
    m_address->hide();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    row->addWidget(makeLabel(this, tr("&Поиск"), m_search));
    // The search field alone stretches, so it takes the width the others leave.
    row->addWidget(m_search, 1);
    row->addWidget(makeLabel(this, tr("&Конц."), m_concentrator));
    row->addWidget(m_concentrator);
    row->addWidget(m_choice);
    row->addWidget(m_address);
    row->addWidget(m_count);

    // Without this the timer would go on signalling every 250 ms after one change.
    m_typing->setSingleShot(true);
    m_typing->setInterval(kTypingPauseMs);
    connect(m_search, &QLineEdit::textChanged, m_typing, qOverload<>(&QTimer::start));
    // Enter ends the wait early. With no wait running the text was already told of, so a second
    // signal is spared; stop() keeps the timeout from repeating this one.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_typing->isActive()) {
            m_typing->stop();
            emit filterChanged();
        }
    });
    connect(m_typing, &QTimer::timeout, this, &JournalFilterBar::filterChanged);
    // currentIndexChanged also comes when the program moves the index, hence the blockers in
    // showAddress() and setConcentrators().
    connect(m_concentrator, &QComboBox::currentIndexChanged, this, &JournalFilterBar::filterChanged);
    connect(m_choice, &QComboBox::currentIndexChanged, this, &JournalFilterBar::filterChanged);
    // Drops the address alone; the text and both choices go on filtering.
    connect(m_address, &QToolButton::clicked, this, [this] {
        m_exactAddress.clear();
        m_address->hide();
        emit filterChanged();
    });
}

JournalFilter JournalFilterBar::filter() const
{
    JournalFilter filter;
    // The text as it stands now, even if its typing pause has not run out.
    filter.text = m_search->text();
    // Item 0 stands for all, so the filter's concentrator is then left unset.
    if (m_concentrator->currentIndex() > 0)
        filter.concentrator = m_concentrator->currentText();
    filter.address = m_exactAddress;
    // The item's index is cast straight to the enumeration, so adding or moving an item changes
    // what the later ones select.
    if (m_choiceKind == Choice::Kinds)
        filter.kind = JournalFilter::Kind(m_choice->currentIndex());
    else
        filter.direction = JournalFilter::Direction(m_choice->currentIndex());
    return filter;
}

void JournalFilterBar::showAddress(const QString &address)
{
    // Resetting the boxes would otherwise signal for each one that moves, before the address is
    // set.
    const QSignalBlocker concentrator(m_concentrator);
    const QSignalBlocker choice(m_choice);
    m_concentrator->setCurrentIndex(0);
    m_choice->setCurrentIndex(0);
    m_search->clear();
    // Must follow clear(), which starts the timer when there was text to remove; a second signal
    // would come 250 ms later.
    m_typing->stop();
    // Kept as given for the filter; only the button's text has its "&" doubled.
    m_exactAddress = address;
    // "&" would be taken for a mnemonic.
    m_address->setText(tr("Адрес: %1  ✕").arg(QString(address).replace(u'&', QStringLiteral("&&"))));
    m_address->show();
    emit filterChanged();
}

void JournalFilterBar::setConcentrators(const QStringList &numbers)
{
    // Read before the box is cleared. With "7" chosen and "1", "2" given, the items become "Все",
    // "1", "2", "7" and index 3 is selected.
    const QString chosen = m_concentrator->currentIndex() > 0 ? m_concentrator->currentText() : QString();
    QStringList items{tr(kAll)};
    items += numbers;
    if (!chosen.isEmpty() && !numbers.contains(chosen))
        items << chosen;
    const QSignalBlocker quiet(m_concentrator); // the filter itself stays as it is
    m_concentrator->clear();
    m_concentrator->addItems(items);
    m_concentrator->setCurrentIndex(chosen.isEmpty() ? 0 : int(items.indexOf(chosen)));
}

void JournalFilterBar::showCount(int shown, int total)
{
    // Each arg() fills the lowest marker left: 12 and 340 give "Показано 12 из 340".
    m_count->setText(tr(kCountText).arg(shown).arg(total));
}
