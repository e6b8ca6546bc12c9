// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/cataloguepage.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/cataloguefile.h"
#include "card/namesfile.h"
#include "card/savefile.h"
#include "screens/common/cardreload.h"
#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"
#include "screens/common/labelbuddy.h"
#include "screens/common/pagekeys.h"
#include "screens/settings/cataloguetexts.h"
#include "screens/settings/namecutdelegate.h"
#include "screens/settings/unsavededits.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Shows one card catalogue at a time as an editable tree and turns user actions into calls on the
// editor, which holds the tree, the copy that edits are measured against and the damage state.
// Choosing a kind first settles unsaved edits, then sets the menu actions and hints for that kind
// and loads its file; a damaged file swaps the tree for a view with the fault. A save asks its
// questions before the editor changes or writes anything. The number of configured concentrators
// decides whether nodes may be deleted and whether a save sorts. The page starts without a
// catalogue: nothing is read until reload() runs.
constexpr int kHintsLines = 6; // the most hints a kind has

QString concentratorsWarning()
{
    using namespace CatalogueTexts;
    return messageLines({CataloguePage::tr(kConcentratorsFound), CataloguePage::tr(kNoDeleting),
                         CataloguePage::tr(kRenamingAllowed), CataloguePage::tr(kRenameShowsEverywhere)});
}

} // namespace

// The dialogs are held by reference and must outlive the page. The concentrator count is kept as a
// function and asked again at each reload and save, so a change in the configuration takes effect
// without rebuilding the page.
CataloguePage::CataloguePage(const Card &card, ConcentratorCount concentratorCount, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_concentratorCount(std::move(concentratorCount))
    , m_card(card)
    , m_dialogs(dialogs)
    , m_editor(card)
{
    createControls();
    // Reads the file again when the shown catalogue is among the accepted names. A page that has
    // loaded nothing yet stays as it is. This goes to loadCatalogue rather than reload, so the
    // hints are not rebuilt and the concentrator warning is not repeated.
    connect(&CardReload::instance(), &CardReload::filesAccepted, this, [this](const QStringList &names) {
        if (m_editor.isLoaded() && names.contains(catalogueFileOf(m_editor.kind())))
            guarded(m_dialogs, [this] { loadCatalogue(m_editor.kind()); });
    });
}

CataloguePage::~CataloguePage() = default;

// The tree takes what the window grows by, the hints grow sideways only; the
// kind choice and "Сохранить" keep their size at the top left and bottom right.
void CataloguePage::createControls()
{
    auto *caption = new QLabel(tr("&Выберите файл шаблона"));
    m_catalogueKindChoice = new QComboBox;
    m_catalogueKindChoice->setObjectName(QStringLiteral("catalogueKindChoice"));
    // The items must stand in the order of CatalogueKind, because reload casts the index to the
    // enum and switchKind casts it back: index 1 is Discrete.
    m_catalogueKindChoice->addItems({tr("ПГС"), tr("Дискретные сигналы"), tr("Названия")});
    m_catalogueKindChoice->setCurrentIndex(0);
    m_catalogueKindChoice->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // activated comes only from the user, not from setCurrentIndex, and also when the same item is
    // picked again; that reads the file anew.
    onUserAction(m_dialogs, m_catalogueKindChoice, &QComboBox::activated, this, [this] { switchKind(); });
    labelFor(caption, m_catalogueKindChoice);
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(caption, 0, Qt::AlignVCenter);
    choiceRow->addWidget(m_catalogueKindChoice);
    choiceRow->addStretch();

    createTree();

    m_hintsText = new QPlainTextEdit;
    m_hintsText->setObjectName(QStringLiteral("hintsText"));
    m_hintsText->setAccessibleName(tr("Подсказки"));
    m_hintsText->setReadOnly(true);
    m_hintsText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for the lines plus the frame and the document margin above and below. With a line
    // spacing of 16, a frame of 1 and a margin of 4 this gives 6 * 16 + 2 * (1 + 4) = 106 pixels.
    m_hintsText->setFixedHeight(kHintsLines * m_hintsText->fontMetrics().lineSpacing()
                                + 2 * (m_hintsText->frameWidth() + int(m_hintsText->document()->documentMargin())));

    auto *saveButton = new QPushButton(tr("Сохранить"));
    saveButton->setObjectName(QStringLiteral("saveCatalogueButton"));
    saveButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    onUserAction(m_dialogs, saveButton, &QPushButton::clicked, this, [this] { save(); });
    addSaveKey(saveButton);

    auto *page = new QVBoxLayout(this);
    page->addLayout(choiceRow);
    // One of the two stands in the tree's place.
    page->addWidget(m_catalogueTree, 1);
    page->addWidget(createDamagedView(), 1);
    page->addWidget(m_hintsText);
    page->addWidget(saveButton, 0, Qt::AlignRight);

    // Needs the tree, which becomes the menu's parent, and must run before the first reload, which
    // enables and disables the actions.
    createMenu();
}

void CataloguePage::createTree()
{
    m_catalogueTree = new QTreeView;
    m_catalogueTree->setObjectName(QStringLiteral("catalogueTree"));
    m_catalogueTree->setAccessibleName(tr("Шаблон"));
    m_catalogueTree->setHeaderHidden(true);
    // Must come before the selection signal is connected below: setModel gives the view a new
    // selection model, and a connection to the earlier one would hear nothing.
    m_catalogueTree->setModel(&m_editor.model());
    m_catalogueTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_catalogueTree->setItemDelegate(new NameCutDelegate(kMaxNameLength, this, [this](const QPersistentModelIndex &node) {
        guarded(m_dialogs, [&] { cutName(node); });
    }, m_catalogueTree));
    m_catalogueTree->installEventFilter(this);
    // A selected name longer than the telephone shows is cut at once.
    onUserAction(m_dialogs, m_catalogueTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                 [this] { cutName(selectedNode()); });
}

// What stands in the tree's place while the catalogue file is damaged: the
// fault, what to do, and the way to a new catalogue.
QWidget *CataloguePage::createDamagedView()
{
    m_damagedView = new QWidget;
    // Hidden explicitly, since showing the page would otherwise show this child along with the
    // tree.
    m_damagedView->hide();
    m_damagedView->setObjectName(QStringLiteral("damagedCatalogueView"));
    m_damageText = new QLabel;
    m_damageText->setObjectName(QStringLiteral("damagedCatalogueText"));
    m_damageText->setWordWrap(true);
    m_damageText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_damageText->setStyleSheet(QStringLiteral("color: #b00000"));
    m_newCatalogueButton = new QPushButton(tr("Начать новый каталог"));
    m_newCatalogueButton->setObjectName(QStringLiteral("newCatalogueButton"));
    m_newCatalogueButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    onUserAction(m_dialogs, m_newCatalogueButton, &QPushButton::clicked, this, [this] { startNewCatalogue(); });
    auto *layout = new QVBoxLayout(m_damagedView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_damageText);
    layout->addWidget(m_newCatalogueButton);
    layout->addStretch();
    return m_damagedView;
}

void CataloguePage::createMenu()
{
    m_catalogueMenu = new QMenu(m_catalogueTree);
    m_catalogueMenu->setObjectName(QStringLiteral("catalogueMenu"));
    // The handler is captured by value because the connection outlives this call.
    auto addItem = [this](const QString &name, const QString &text, void (CataloguePage::*handler)()) {
        QAction *item = m_catalogueMenu->addAction(text);
        item->setObjectName(name);
        onUserAction(m_dialogs, item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return item;
    };
    m_addGroupAction = addItem(QStringLiteral("addGroupAction"), tr("Добавить группу"), &CataloguePage::addGroup);
    m_addChildAction = addItem(QStringLiteral("addChildAction"), tr("Добавить элемент"), &CataloguePage::addElement);
    m_deleteNodeAction = addItem(QStringLiteral("deleteNodeAction"), tr("Удалить"), &CataloguePage::deleteSelected);
    m_catalogueTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the position arrives in the viewport's coordinates, so the viewport, not
    // the tree, maps it to the screen.
    onUserAction(m_dialogs, m_catalogueTree, &QWidget::customContextMenuRequested, this,
                 [this](const QPoint &at) { m_catalogueMenu->popup(m_catalogueTree->viewport()->mapToGlobal(at)); });
}

bool CataloguePage::hasUnsavedEdits() const
{
    return m_editor.hasUnsavedEdits();
}

// A damaged file, or a new catalogue nobody has touched, counts as having no edits, because the
// editor then compares one empty tree with another; leaving it asks nothing. Saving from here puts
// the same questions as the button, and cancelling one of them makes save() return false.
bool CataloguePage::confirmLeave()
{
    if (!hasUnsavedEdits())
        return true;
    return confirmUnsavedEdits(m_dialogs,
        tr("Изменения в файле «%1» не сохранены. Сохранить?").arg(catalogueFileOf(m_editor.kind())),
        [this] { return save(); }, [this] { m_editor.discardEdits(); });
}

// The user picked a kind: edits of the catalogue shown are saved or dropped
// first, or the choice goes back to its kind.
void CataloguePage::switchKind()
{
    if (!confirmLeave()) {
        // The editor still holds the old kind, as only a load changes it. Signals are blocked so
        // that putting the choice back is not taken for a new one.
        const QSignalBlocker blocker(m_catalogueKindChoice);
        m_catalogueKindChoice->setCurrentIndex(int(m_editor.kind()));
        return;
    }
    reload();
}

// Drops the edits of the catalogue shown without asking, so a caller has to settle them first, as
// switchKind does. The load comes last because it can throw: by then the actions and hints already
// fit the chosen kind.
void CataloguePage::reload()
{
    const auto kind = CatalogueKind(m_catalogueKindChoice->currentIndex());
    // addHints only appends, so without this the hints of the previous kind would stay above the
    // new ones.
    m_hintsText->clear();
    const bool concentrators = m_concentratorCount() > 0;
    // Discrete-signal groups are fixed, names are one flat list, and with
    // concentrators configured nothing may be removed.
    m_addGroupAction->setEnabled(kind != CatalogueKind::Discrete);
    m_addChildAction->setEnabled(kind != CatalogueKind::Names);
    // The enabled state guards the keys too: the handlers check it themselves, since Delete and
    // Insert reach them without the menu.
    m_deleteNodeAction->setEnabled(!concentrators);
    if (concentrators)
        m_dialogs.message(concentratorsWarning(), Dialogs::Icon::Warning);
    addHints(kind, concentrators);
    loadCatalogue(kind);
}

void CataloguePage::addHints(CatalogueKind kind, bool concentrators)
{
    using namespace CatalogueTexts;
    const QString names = CataloguePage::tr(kNames).arg(kMaxNameLength);
    QStringList lines;
    switch (kind) {
    case CatalogueKind::Pgs:
        lines << CataloguePage::tr(kPgsGroups) << CataloguePage::tr(kElements) << names;
        // The sorting hints are left out with concentrators because save() then keeps the order.
        // PGS thus shows six lines without concentrators and five with them; a further hint here
        // calls for a larger kHintsLines.
        if (!concentrators)
            lines << CataloguePage::tr(kPgsSorting);
        lines << CataloguePage::tr(kNaWav) << CataloguePage::tr(kVyWav);
        break;
    case CatalogueKind::Discrete:
        lines << CataloguePage::tr(kDiscreteGroups) << CataloguePage::tr(kElements) << names;
        if (!concentrators)
            lines << CataloguePage::tr(kDiscreteSorting);
        break;
    case CatalogueKind::Names:
        lines << names;
        if (!concentrators)
            lines << CataloguePage::tr(kNamesSorting);
        break;
    }
    for (const QString &line : lines)
        m_hintsText->appendPlainText(line);
}

// A catalogue file that stops part way is named in the tree's place.
void CataloguePage::loadCatalogue(CatalogueKind kind)
{
    // Runs on every way out, including an exception from the load, which still travels on to the
    // caller. The view therefore matches the editor after a failure, and an earlier fault
    // disappears after a good load.
    const auto shown = qScopeGuard([this] { showDamage(); });
    m_editor.load(kind);
}

void CataloguePage::showDamage()
{
    const bool damaged = !m_editor.damage().isEmpty();
    m_damageText->setText(damaged ? m_editor.damage() + u'\n' + m_editor.damageAdvice() : QString());
    // The button sits inside the damaged view, so it appears only together with it. For discrete
    // signals it stays hidden, in step with the advice, which then speaks only of mending the
    // file.
    m_newCatalogueButton->setVisible(m_editor.canStartNew());
    m_catalogueTree->setVisible(!damaged);
    m_damagedView->setVisible(damaged);
}

// Nothing is written to the card until the next save. The editor must clear the damage before
// showDamage, or the tree would stay hidden. The pressed button vanishes with its view, so the
// focus moves to the tree, where Insert adds the first group.
void CataloguePage::startNewCatalogue()
{
    m_editor.startNew();
    showDamage();
    m_catalogueTree->setFocus();
}

// A damaged file is refused before anything is asked.
bool CataloguePage::save()
{
    // Throws instead of returning false, so the refusal reaches the user as an error with the
    // advice.
    m_editor.checkNotDamaged();
    // Codes are positions in the catalogue, so sorting while concentrators are configured would
    // change what their codes mean.
    const bool sorting = m_concentratorCount() == 0;
    if (sorting && !confirmFirstGroup())
        return false;
    if (!confirmShortening())
        return false;
    // The editor cuts and sorts the tree before writing it. That is why both questions come
    // earlier: a cancelled save leaves the tree as the user had it.
    if (!m_editor.save(sorting))
        return false; // no catalogue was loaded: nothing was saved, so nothing to announce
    confirmSaved(m_dialogs);
    return true;
}

// Calls to the first PGS group play NA.WAV: a sort that would put another
// group first asks before it happens. True to go on.
bool CataloguePage::confirmFirstGroup() const
{
    // Empty for the other kinds, for a catalogue without groups and when the first group already
    // sorts first. Groups "Б", "А" ask about "А"; "А", "Б" ask nothing.
    const std::optional<QString> first = m_editor.groupFirstAfterSort();
    if (!first)
        return true;
    // Both texts go into one arg call, so a "%2" inside a group's name is not taken for a
    // placeholder.
    return m_dialogs.message(tr("После сортировки первой станет группа «%1». %2. Сохранить?")
                                 .arg(*first, tr(CatalogueTexts::kNaWav)),
                             Dialogs::Icon::Question, Dialogs::Buttons::OkCancel);
}

// The user sees which names will be shorter on the card before the save
// writes them. True to go on.
bool CataloguePage::confirmShortening() const
{
    // Includes names already cut on selection, since the editor also looks through the tree as
    // loaded. A name of exactly 20 characters is not listed, one of 21 is.
    const QStringList lines = m_editor.shortenedNames();
    if (lines.isEmpty())
        return true;
    return m_dialogs.message(messageLines(QStringList{tr("Названия длиннее %1 символов будут сокращены:")
                                                          .arg(kMaxNameLength)}
                                          + lines + QStringList{tr("Сохранить?")}),
                             Dialogs::Icon::Question, Dialogs::Buttons::OkCancel);
}

QModelIndex CataloguePage::selectedNode() const
{
    const QModelIndexList selected = m_catalogueTree->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.constFirst();
}

void CataloguePage::addGroup()
{
    if (!m_addGroupAction->isEnabled())
        return;
    // Applies to PGS alone: with seven groups an eighth is accepted, with eight the request is
    // refused before a name is asked. The message spells the number out and has to follow
    // CatalogueFile::kMaxGroups.
    if (m_editor.groupLimitReached()) {
        m_dialogs.message(tr("Число групп не более 8"), Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!m_dialogs.askText(tr("Новая группа"), tr("Имя"), name, kMaxNameLength))
        return;
    m_editor.model().appendGroup(name);
}

// To the end of the selected group, or of the selected element's group.
void CataloguePage::addElement()
{
    const QModelIndex selected = selectedNode();
    if (!m_addChildAction->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = m_editor.model().refFor(selected);
    // ref.group is the group's position whether a group or one of its elements is selected, so
    // both cases share this check and the append below.
    if (m_editor.elementLimitReached(ref.group)) {
        m_dialogs.message(tr("Число элементов в группе не более %1").arg(m_editor.elementLimit(ref.group)),
                          Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!m_dialogs.askText(tr("Новый элемент "), tr("Имя"), name, kMaxNameLength))
        return;
    m_editor.model().appendElement(ref.group, name);
    // A selected group may be closed, which would hide the new element; a selected element's group
    // is already open.
    if (ref.isGroup())
        m_catalogueTree->expandRecursively(m_editor.model().indexFor(ref));
}

void CataloguePage::deleteSelected()
{
    const QModelIndex selected = selectedNode();
    if (!m_deleteNodeAction->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = m_editor.model().refFor(selected);
    // Only a discrete-signal group that has elements is refused; an element has no children and so
    // passes.
    if (m_editor.isFixedGroup(ref)) {
        m_dialogs.message(tr("Удаление группы запрещено"), Dialogs::Icon::Error);
        return;
    }
    m_editor.model().removeNode(ref);
}

// Delete removes the selected node; Insert adds an element beside a selected
// element and a group otherwise.
bool CataloguePage::editByKey(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    if (key.key() == Qt::Key_Insert) {
        const QModelIndex selected = selectedNode();
        // Names are a flat list of groups, so Insert adds another name there. With a
        // discrete-signal group selected it does nothing, because addGroup finds its action
        // disabled.
        if (selected.isValid() && !m_editor.model().refFor(selected).isGroup())
            addElement();
        else
            addGroup();
        // The key counts as handled even when nothing was added, so the tree does not act on it as
        // well.
        return true;
    }
    return false;
}

// Also called with an invalid index when the selection becomes empty; the editor then leaves the
// tree alone. A cut made here is not an unsaved edit, as names are compared by their first 20
// characters.
void CataloguePage::cutName(const QModelIndex &index)
{
    m_editor.cutName(m_editor.model().refFor(index));
}

bool CataloguePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_catalogueTree && event->type() == QEvent::KeyPress) {
        // Stays false unless editByKey completes and took the key; the event then goes on to the
        // tree, which keeps its own keys such as the arrows.
        bool handled = false;
        guarded(m_dialogs, [&] { handled = editByKey(static_cast<const QKeyEvent &>(*event)); });
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}
