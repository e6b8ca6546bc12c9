// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/generalsettingspage.h"

#include "card/card.h"
#include "card/cardfiles.h"
#include "screens/cardcheck/cardcheckdialog.h"
#include "screens/common/cardreload.h"
#include "screens/common/errorreport.h"
#include "screens/common/labelbuddy.h"
#include "screens/common/pagekeys.h"
#include "screens/settings/unsavededits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Shows two settings as combo boxes and keeps them in step with the editor object that holds the
// values. Picks travel from the combos' index signals into the editor, while loads and discards
// travel back through showChoices, which mutes those signals. The file is read on the first
// reload, and again when CardReload names it among the accepted files. Saving goes through the
// editor, whether started by the button or by the question in confirmLeave.
QComboBox *addChoice(QGridLayout *grid, int row, const QString &caption, const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems(items);
    // Position 0 matches the editor's initial choices, so both agree before any load.
    combo->setCurrentIndex(0);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *label = new QLabel(caption);
    labelFor(label, combo);
    grid->addWidget(label, row, 0, Qt::AlignVCenter);
    grid->addWidget(combo, row, 1);
    return combo;
}

QPushButton *makeButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

GeneralSettingsPage::GeneralSettingsPage(const Card &card, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
    , m_dialogs(dialogs)
    , m_editor(card)
{
    createControls();
    connect(&CardReload::instance(), &CardReload::filesAccepted, this, [this](const QStringList &names) {
        // Before the first load there is nothing to refresh, since reload() will read the file
        // then.
        if (m_editor.isLoaded() && names.contains(kGeneralSettingsFile))
            guarded(m_dialogs, [this] { load(); });
    });
}

GeneralSettingsPage::~GeneralSettingsPage() = default;

// The captions and choices keep to the top left, the buttons to the bottom
// corners; nothing on the page grows with the window.
void GeneralSettingsPage::createControls()
{
    auto *choices = new QGridLayout;
    // The empty third column takes the spare width, which keeps the captions and combos at the
    // left.
    choices->setColumnStretch(2, 1);
    // The order of the items matters because the editor stores positions: "3" is position 1 and is
    // saved as 1 + kMinSensitivity.
    m_sensitivityChoice = addChoice(choices, 0, tr("&Чувствительность"), QStringLiteral("sensitivityChoice"),
                                    {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    m_returnToNormalChoice = addChoice(choices, 1, tr("&Информировать о переходе сигнала в Норму"),
                                       QStringLiteral("returnToNormalChoice"), {tr("Да"), tr("Нет")});
    connect(m_sensitivityChoice, &QComboBox::currentIndexChanged, this,
            [this](int choice) { m_editor.setSensitivity(choice); });
    connect(m_returnToNormalChoice, &QComboBox::currentIndexChanged, this,
            [this](int choice) { m_editor.setReturnToNormal(choice); });

    QPushButton *checkCardButton = makeButton(tr("Проверить карту"), QStringLiteral("checkCardButton"));
    onUserAction(m_dialogs, checkCardButton, &QPushButton::clicked, this, [this] { showCardCheck(m_card, m_dialogs, this); });
    QPushButton *saveButton = makeButton(tr("Сохранить"), QStringLiteral("saveGeneralButton"));
    onUserAction(m_dialogs, saveButton, &QPushButton::clicked, this, [this] { save(); });
    addSaveKey(saveButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(checkCardButton);
    buttons->addStretch();
    buttons->addWidget(saveButton);

    auto *page = new QVBoxLayout(this);
    page->addLayout(choices);
    page->addStretch();
    page->addLayout(buttons);
}

void GeneralSettingsPage::reload()
{
    // The editor counts as loaded even after a failed read, so the error is not reported again on
    // each visit.
    if (!m_editor.isLoaded())
        guarded(m_dialogs, [this] { load(); }); // reported; the page goes on with the choices shown
}

// What is shown after a load, even one that failed, is what the editor holds.
void GeneralSettingsPage::load()
{
    // Declared before the load so that it also runs while a CardError passes through, updating the
    // combos before guarded handles the error.
    const auto shown = qScopeGuard([this] { showChoices(); });
    m_editor.load();
}

void GeneralSettingsPage::showChoices()
{
    // Without the blockers, setting an index would send it back to the editor as if the user had
    // picked it.
    const QSignalBlocker sensitivity(m_sensitivityChoice);
    const QSignalBlocker returnToNormal(m_returnToNormalChoice);
    m_sensitivityChoice->setCurrentIndex(m_editor.choices().sensitivity);
    m_returnToNormalChoice->setCurrentIndex(m_editor.choices().returnToNormal);
}

bool GeneralSettingsPage::hasUnsavedEdits() const
{
    return m_editor.hasUnsavedEdits();
}

bool GeneralSettingsPage::confirmLeave()
{
    if (!hasUnsavedEdits())
        return true;
    return confirmUnsavedEdits(m_dialogs, tr("Общие настройки не сохранены. Сохранить?"), [this] { return save(); },
                               [this] {
                                   // The editor emits no signals, so the combos have to be
                                   // refreshed by hand after the choices are put back.
                                   m_editor.discardEdits();
                                   showChoices();
                               });
}

bool GeneralSettingsPage::save()
{
    // The editor's save returns silently before the first load, so going on would report a write
    // that never happened.
    if (!m_editor.isLoaded())
        return false;
    m_editor.save();
    // A failed write leaves through the exception and never gets here.
    return true;
}
