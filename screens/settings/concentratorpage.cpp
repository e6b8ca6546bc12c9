// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/concentratorpage.h"

#include "card/card.h"
#include "card/cardfiles.h"
#include "card/cataloguefile.h"
#include "screens/common/cardreload.h"
#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"
#include "screens/common/pagekeys.h"
#include "screens/settings/buttongroup.h"
#include "screens/settings/cataloguetreemodel.h"
#include "screens/settings/unsavededits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list shows six columns of five rows, enough for every number a user
// gives (2..11) and more; it grows in width only, and a card with many more
// concentrator files scrolls sideways.
constexpr int kListColumns = 6;
constexpr int kListRows = 5;
// A sample of a catalogue element of 20 characters, capitals included, that
// the element tree shows whole beside its scroll bar.
const QString kWidestElement(20, u'Ж');
constexpr int kPgsCount = 3;
constexpr int kSensorCount = 5;
// The buttons' heights in lines of text: the three PGS channels stand as high
// as the five sensors, each of which holds two lines of a long name.
constexpr int kPgsButtonLines = 5;
constexpr int kSensorButtonLines = 3;

// What the page asks and tells about the concentrator set.
const char *const kAddCaption = QT_TRANSLATE_NOOP("ConcentratorPage", "Новый концентратор");
const char *const kCopyCaption = QT_TRANSLATE_NOOP("ConcentratorPage", "Копирование концентратора %1");
const char *const kRenameCaption = QT_TRANSLATE_NOOP("ConcentratorPage", "Переименование концентратора %1");
const char *const kAddLabel = QT_TRANSLATE_NOOP("ConcentratorPage", "Укажите номер (2..11)");
const char *const kNewNumberLabel = QT_TRANSLATE_NOOP("ConcentratorPage", "Укажите новый номер (2..11)");
const char *const kBadNumber = QT_TRANSLATE_NOOP("ConcentratorPage", "Не верный номер концентратора");
const char *const kNumberTaken = QT_TRANSLATE_NOOP("ConcentratorPage", "Указанный номер занят");
const char *const kRemoveQuestion = QT_TRANSLATE_NOOP("ConcentratorPage", "Удалить концентратор %1?");
const char *const kAreYouSure = QT_TRANSLATE_NOOP("ConcentratorPage", "Вы уверены?");

template <typename W>
W *withName(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *sizedButton(const QString &caption, const char *name)
{
    auto *button = withName(new QPushButton(caption), name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// A group of buttons in its box.
QGroupBox *buttonBox(const QString &title, const char *boxName, ButtonGroup *buttons)
{
    auto *box = withName(new QGroupBox(title), boxName);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(buttons, 1);
    layout->addStretch(); // below the buttons once they are as tall as they grow
    return box;
}

// The code a tree element was read with; a save checks that it still names the element.
QString codeOfNode(const CatalogueNode &node)
{
    return node.code == CatalogueNode::kNoCode ? QString() : QString::number(node.code);
}

const QString &catalogueFile(ConcentratorEditor::Group group)
{
    return group == ConcentratorEditor::Group::Pgs ? kPgsCatalogueFile : kSensorCatalogueFile;
}

} // namespace

ConcentratorPage::ConcentratorPage(const Card &card, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
    , m_dialogs(dialogs)
    , m_editor(card)
    , m_list(card)
{
    createControls();
    connect(&CardReload::instance(), &CardReload::filesAccepted, this, [this](const QStringList &names) {
        const bool catalogues = std::any_of(names.begin(), names.end(), [](const QString &name) {
            return name == kNameCatalogueFile || name == kPgsCatalogueFile || name == kSensorCatalogueFile;
        });
        if (catalogues)
            guarded(m_dialogs, [this] { reloadCatalogues(); });
    });
}

ConcentratorPage::~ConcentratorPage() = default;

void ConcentratorPage::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createNumbersBox());

    m_emptyLabel = withName(new QLabel(tr("Концентраторы не настроены. Нажмите «Добавить», чтобы настроить первый.")),
                            "emptyLabel");
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_emptyLabel->setMargin(fontMetrics().lineSpacing());
    m_editorPage = createEditor();
    m_editorStack = new QStackedWidget;
    m_editorStack->addWidget(m_emptyLabel);
    m_editorStack->addWidget(m_editorPage);
    layout->addWidget(m_editorStack, 1);

    // Watched once all exist: the list's columns follow its width, and a click
    // or a key in the tree chooses.
    for (QObject *watched : std::initializer_list<QObject *>{m_concentratorList, m_elementTree, m_elementTree->viewport()})
        watched->installEventFilter(this);
    fitToFont();
}

QWidget *ConcentratorPage::createNumbersBox()
{
    auto *box = withName(new QGroupBox(tr("Номера")), "numbersBox");
    m_concentratorList = withName(new QListWidget, "concentratorList");
    m_concentratorList->setAccessibleName(box->title());
    m_concentratorList->setFlow(QListView::TopToBottom);
    m_concentratorList->setWrapping(true);
    m_concentratorList->setUniformItemSizes(true);
    m_concentratorList->setResizeMode(QListView::Adjust);
    onUserAction(m_dialogs, m_concentratorList, &QListWidget::currentRowChanged, this, [this](int row) { concentratorChosen(row); });

    auto *operations = new QGridLayout;
    addListOperations(operations);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(m_concentratorList, 1);
    layout->addLayout(operations);
    return box;
}

// Each operation on the set is both an item of the list's popup menu and a
// button beside the list, two by two.
void ConcentratorPage::addListOperations(QGridLayout *buttons)
{
    m_listMenu = withName(new QMenu(this), "listMenu");
    struct Operation
    {
        const char *item;
        const char *button;
        QPushButton *ConcentratorPage::*control;
        const char *caption;
        ListOperation operation;
    };
    const Operation operations[] = {
        {"addAction", "addButton", &ConcentratorPage::m_addButton, QT_TR_NOOP("Добавить"), &ConcentratorPage::addConcentrator},
        {"copyAction", "copyButton", &ConcentratorPage::m_copyButton, QT_TR_NOOP("Копировать"), &ConcentratorPage::copyConcentrator},
        {"renameAction", "renameButton", &ConcentratorPage::m_renameButton, QT_TR_NOOP("Переименовать"),
         &ConcentratorPage::renameConcentrator},
        {"deleteAction", "deleteButton", &ConcentratorPage::m_deleteButton, QT_TR_NOOP("Удалить"),
         &ConcentratorPage::removeConcentrator},
    };
    int position = 0;
    for (const Operation &operation : operations) {
        const auto run = [this, list = operation.operation] { runListOperation(list); };
        QAction *action = m_listMenu->addAction(tr(operation.caption));
        action->setObjectName(QLatin1String(operation.item));
        onUserAction(m_dialogs, action, &QAction::triggered, this, run);
        QPushButton *button = sizedButton(tr(operation.caption), operation.button);
        buttons->addWidget(button, position / 2, position % 2);
        onUserAction(m_dialogs, button, &QPushButton::clicked, this, run);
        this->*operation.control = button;
        ++position;
    }
    m_concentratorList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_concentratorList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_listMenu->popup(m_concentratorList->viewport()->mapToGlobal(pos)); });
}

// The name above; the buttons, the catalogue tree with the options, and the
// page's own buttons below. What holds data grows with the page: the tree.
QWidget *ConcentratorPage::createEditor()
{
    auto *nameBox = withName(new QGroupBox(tr("Название")), "nameBox");
    m_nameChoice = withName(new QComboBox, "nameChoice");
    m_nameChoice->setAccessibleName(nameBox->title());
    onUserAction(m_dialogs, m_nameChoice, &QComboBox::currentIndexChanged, this, [this](int index) { m_editor.setNameIndex(index); });
    auto *nameLayout = new QHBoxLayout(nameBox);
    nameLayout->addWidget(m_nameChoice, 2);
    nameLayout->addStretch(1);

    auto *reserveButton = sizedButton(tr("Резерв"), "reserveButton");
    auto *saveButton = sizedButton(tr("Сохранить"), "saveConcentratorButton");
    onUserAction(m_dialogs, reserveButton, &QPushButton::clicked, this, [this] { reserveSelected(); });
    onUserAction(m_dialogs, saveButton, &QPushButton::clicked, this, [this] { save(); });
    addSaveKey(saveButton);
    auto *pageButtons = new QHBoxLayout;
    pageButtons->addStretch();
    pageButtons->addWidget(reserveButton);
    pageButtons->addWidget(saveButton);

    auto *editor = new QWidget;
    auto *layout = new QVBoxLayout(editor);
    layout->setContentsMargins(QMargins());
    layout->addWidget(nameBox);
    auto *row = new QHBoxLayout;
    row->addWidget(createButtonGroups());
    row->addWidget(createElementControls(), 1);
    layout->addLayout(row, 1);
    layout->addLayout(pageButtons);
    return editor;
}

QWidget *ConcentratorPage::createButtonGroups()
{
    m_pgsButtons = withName(new ButtonGroup(kPgsCount, kPgsButtonLines, tr("Канал"), this), "pgsButtons");
    m_pgsBox = buttonBox(tr("ПГС"), "pgsBox", m_pgsButtons);
    onUserAction(m_dialogs, m_pgsButtons, &ButtonGroup::buttonClicked, this, [this](int index) { pgsButtonPressed(index); });
    m_sensorButtons = withName(new ButtonGroup(kSensorCount, kSensorButtonLines, tr("Датчик"), this), "sensorButtons");
    m_sensorBox = buttonBox(tr("Дискретные датчики"), "sensorBox", m_sensorButtons);
    onUserAction(m_dialogs, m_sensorButtons, &ButtonGroup::buttonClicked, this, [this](int index) { sensorButtonPressed(index); });

    auto *groups = new QWidget;
    auto *layout = new QHBoxLayout(groups);
    layout->setContentsMargins(QMargins());
    layout->addWidget(m_pgsBox);
    layout->addWidget(m_sensorBox);
    return groups;
}

QWidget *ConcentratorPage::createElementControls()
{
    auto *elementBox = withName(new QGroupBox(tr("Шаблон")), "elementBox");
    m_elementTree = withName(new QTreeView, "elementTree");
    m_elementTree->setAccessibleName(elementBox->title());
    m_model = new CatalogueTreeModel(this);
    m_elementTree->setModel(m_model);
    m_elementTree->setHeaderHidden(true);
    m_elementTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_elementTree->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(elementBox))->addWidget(m_elementTree);

    m_optionsBox = withName(new QGroupBox(tr("Дополнительно")), "optionsBox");
    m_inversionBox = withName(new QCheckBox(tr("Инверсия")), "inversionBox");
    m_delayBox = withName(new QCheckBox(tr("Задержка 2 мин.")), "delayBox");
    const auto optionSet = [this] { showCaptions(); showOptions(); };
    onUserAction(m_dialogs, m_inversionBox, &QCheckBox::clicked, this, [this, optionSet](bool on) { m_editor.setInversion(on); optionSet(); });
    onUserAction(m_dialogs, m_delayBox, &QCheckBox::clicked, this, [this, optionSet](bool on) { m_editor.setDelay(on); optionSet(); });
    auto *options = new QVBoxLayout(m_optionsBox);
    options->addWidget(m_inversionBox);
    options->addWidget(m_delayBox);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(QMargins());
    layout->addWidget(elementBox, 1);
    layout->addWidget(m_optionsBox);
    return column;
}

void ConcentratorPage::cardOpened()
{
    unselectButton();
    m_editor.clearSettings();
    showCaptions();
    m_pgsBox->setEnabled(false);
    m_sensorBox->setEnabled(false);
    m_optionsBox->setEnabled(false);
    m_list.loadListing();
    mirrorList();
}

void ConcentratorPage::reload()
{
    m_editor.loadCatalogues();
    fillNameChoices(QString());
    if (m_list.count() == 0)
        return;
    m_list.setSelected(0);
    mirrorList();
    showSelectedConcentrator();
}

// The name choices of the names catalogue as loaded, the one named shown
// chosen when it is still there.
void ConcentratorPage::fillNameChoices(const QString &shown)
{
    const QSignalBlocker blocker(m_nameChoice);
    m_nameChoice->clear();
    m_nameChoice->addItems(m_editor.nameChoices());
    m_nameChoice->setCurrentIndex(shown.isEmpty() ? -1 : m_nameChoice->findText(shown));
    m_editor.setNameIndex(m_nameChoice->currentIndex());
}

// The catalogues as they are on the card now, taken on the user's word after
// another program changed them: the concentrator's edits stay, its name
// chosen by what it shows.
void ConcentratorPage::reloadCatalogues()
{
    const QString shown = m_nameChoice->currentText();
    m_editor.loadCatalogues();
    fillNameChoices(shown);
    if (m_editor.selectedGroup() != Group::None)
        showCatalogue(m_editor.selectedGroup());
}

int ConcentratorPage::concentratorCount() const
{
    return m_list.count();
}

bool ConcentratorPage::hasUnsavedEdits() const
{
    return m_list.selected() >= 0 && m_editor.hasUnsavedEdits();
}

bool ConcentratorPage::confirmLeave()
{
    return askToSave(true);
}

// The page's own actions reload the editor when they go on, so on "Нет" they
// leave the edits to that: an action then cancelled or refused keeps them.
bool ConcentratorPage::askToSave(bool discardOnNo)
{
    if (!hasUnsavedEdits())
        return true;
    return confirmUnsavedEdits(m_dialogs,
        tr("Изменения концентратора %1 не сохранены. Сохранить?").arg(m_list.selectedNumber()),
        [this] { return save(); },
        [this, discardOnNo] {
            if (discardOnNo)
                discardEdits();
        });
}

// A window sized before it is first shown sizes its pages too, but the layouts
// of widgets never shown wait for a show: the page runs its own, outside in,
// and places what follows the sizes they give.
void ConcentratorPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToFont();
}

void ConcentratorPage::fitToFont()
{
    m_elementTree->setMinimumWidth(m_elementTree->fontMetrics().horizontalAdvance(kWidestElement)
                                   + m_elementTree->indentation()
                                   + m_elementTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                   + 2 * m_elementTree->frameWidth());
    fitList();
}

void ConcentratorPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        return;
    for (QLayout *nested : findChildren<QLayout *>()) {
        nested->invalidate();
        nested->activate();
    }
    fitList();
}

bool ConcentratorPage::eventFilter(QObject *watched, QEvent *event)
{
    // A click anywhere in the tree, on a node or not, acts on its selected node.
    if (watched == m_elementTree->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        guarded(m_dialogs, [&] { elementChosen(); });
    else if (watched == m_elementTree && event->type() == QEvent::KeyPress)
        return treeKeyPressed(*static_cast<QKeyEvent *>(event));
    else if (event->type() == QEvent::Resize && watched == m_concentratorList)
        fitList();
    return QWidget::eventFilter(watched, event);
}

// Enter or Space chooses the selected element as a click does; Esc leaves the
// tree for the button it serves, nothing chosen. Other keys move in the tree.
bool ConcentratorPage::treeKeyPressed(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        guarded(m_dialogs, [this] { elementChosen(); });
        return true;
    case Qt::Key_Escape:
        focusSelectedButton();
        return true;
    default:
        return false;
    }
}

void ConcentratorPage::focusSelectedButton()
{
    const int button = m_editor.selectedButton();
    if (button < 0)
        return;
    ButtonGroup *group = m_editor.selectedGroup() == Group::Pgs ? m_pgsButtons : m_sensorButtons;
    group->button(button)->setFocus(Qt::OtherFocusReason);
}

// Six columns across whatever width the list has.
void ConcentratorPage::fitList()
{
    const int rowHeight = listRowHeight();
    // The frame is the style's only once the list is polished: the height is
    // set here, where every resize and every change of font passes. The list
    // starts a new column once an item would reach its last pixel row: one
    // pixel more keeps the five rows.
    const int height = kListRows * rowHeight + 2 * m_concentratorList->frameWidth() + 1;
    if (m_concentratorList->height() != height)
        m_concentratorList->setFixedHeight(height);
    m_concentratorList->setGridSize(QSize(qMax(1, m_concentratorList->contentsRect().width() / kListColumns), rowHeight));
    // The list lays its columns out leaving room for a horizontal scroll bar it
    // might need; while every item fits without one, the rows take the whole height.
    const int rows = qMax(1, m_concentratorList->maximumViewportSize().height() / rowHeight);
    const bool fits = m_concentratorList->count() <= rows * kListColumns;
    m_concentratorList->setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

int ConcentratorPage::listRowHeight() const
{
    return m_concentratorList->fontMetrics().height();
}

// The user moved the selection: edits of the concentrator left are saved or
// dropped first, or the selection goes back to it.
void ConcentratorPage::concentratorChosen(int row)
{
    if (row == m_list.selected())
        return;
    if (!askToSave(false)) {
        // The view selects the row it moved to once this returns: back again then.
        showListSelection();
        QMetaObject::invokeMethod(this, [this] { showListSelection(); }, Qt::QueuedConnection);
        return;
    }
    m_list.setSelected(row);
    showListState();
    showSelectedConcentrator();
}

// The editor shows the concentrator selected, or all "Резерв" when none is.
void ConcentratorPage::showSelectedConcentrator()
{
    m_editor.reset();
    enableOptions(false); // until a sensor of this concentrator is chosen
    showOptions();
    showCaptions();
    const auto shown = qScopeGuard([this] { showCaptions(); });
    if (m_list.selected() < 0)
        return;
    m_pgsBox->setEnabled(true);
    m_sensorBox->setEnabled(true);
    unselectButton();
    m_model->load([](CatalogueTree &tree) { tree.clear(); });
    if (m_editor.load(m_list.selectedNumber()) == ConcentratorLoadResult::Damaged) {
        showCaptions();
        m_dialogs.message(tr("Файл настроек поврежден"), Dialogs::Icon::Error);
    }
}

// "Нет" to saving: the editor shows the concentrator as loaded again.
void ConcentratorPage::discardEdits()
{
    m_editor.discardEdits();
    showOptions();
    showCaptions();
}

void ConcentratorPage::unselectButton()
{
    m_editor.unselectButton();
    showButtonSelection();
}

void ConcentratorPage::showCaptions()
{
    const ConcentratorSettings &settings = m_editor.settings();
    for (int k = 0; k < kPgsCount; ++k)
        m_pgsButtons->setCaption(k, settings.pgs[k].text);
    for (int k = 0; k < kSensorCount; ++k)
        m_sensorButtons->setCaption(k, composeSensorCaption(settings.sensors[k]));
    const QSignalBlocker blocker(m_nameChoice);
    m_nameChoice->setCurrentIndex(settings.nameIndex);
}

void ConcentratorPage::showButtonSelection()
{
    const int button = m_editor.selectedButton();
    m_pgsButtons->setSelected(m_editor.selectedGroup() == Group::Pgs ? button : -1);
    m_sensorButtons->setSelected(m_editor.selectedGroup() == Group::Sensors ? button : -1);
}

void ConcentratorPage::showOptions()
{
    m_inversionBox->setChecked(m_editor.options().inversion);
    m_delayBox->setChecked(m_editor.options().delay);
}

void ConcentratorPage::enableOptions(bool enabled)
{
    m_optionsBox->setEnabled(enabled);
    m_inversionBox->setEnabled(enabled);
    m_delayBox->setEnabled(enabled);
}

// A channel has no options: their boxes are off and cannot be ticked.
void ConcentratorPage::pgsButtonPressed(int index)
{
    enableOptions(false);
    pressButton(Group::Pgs, index);
}

void ConcentratorPage::sensorButtonPressed(int index)
{
    m_optionsBox->setEnabled(true);
    pressButton(Group::Sensors, index);
    enableOptions(true);
}

// Selects the element of the button's caption in the group's catalogue, which
// is read only when the tree holds the other group's.
void ConcentratorPage::pressButton(Group group, int index)
{
    {
        const auto shown = qScopeGuard([this] {
            showButtonSelection();
            showOptions();
        });
        m_editor.pressButton(group, index, [this, group] { showCatalogue(group); });
    }
    selectElementOf(*m_editor.selectedCaption());
}

void ConcentratorPage::showCatalogue(Group group)
{
    m_model->load([this, group](CatalogueTree &tree) { CatalogueFile::read(m_card.file(catalogueFile(group)), tree); });
}

// The first node of that text in preorder, or rather the element of that
// text and code when the catalogue holds the name twice.
void ConcentratorPage::selectElementOf(const CodedCaption &caption)
{
    const CatalogueTree &tree = m_model->tree();
    NodeRef found;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
        const CatalogueNode &node = tree.node(ref);
        if (node.text != caption.text)
            continue;
        if (!found.isValid())
            found = ref;
        if (!caption.code.isEmpty() && !ref.isGroup() && codeOfNode(node) == caption.code) {
            found = ref;
            break;
        }
    }
    if (!found.isValid()) {
        // No element of that name: the tree shows none rather than the last button's.
        m_elementTree->selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->indexFor(found);
    m_elementTree->setCurrentIndex(index);
    m_elementTree->expand(index);
    m_elementTree->setFocus();
}

// The element selected in the tree, not a group, goes to the selected button.
void ConcentratorPage::elementChosen()
{
    const QModelIndexList selected = m_elementTree->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const NodeRef ref = m_model->refFor(selected.first());
    if (!ref.isValid() || ref.isGroup())
        return;
    const CatalogueNode &node = m_model->tree().node(ref);
    m_editor.chooseElement(node.text, codeOfNode(node));
    showOptions();
    showCaptions();
}

void ConcentratorPage::reserveSelected()
{
    if (m_list.selected() < 0)
        return;
    m_editor.reserveSelected();
    showOptions();
    showCaptions();
}

bool ConcentratorPage::save()
{
    if (m_list.selected() < 0)
        return false;
    m_editor.save(m_list.selectedNumber());
    confirmSaved(m_dialogs, Dialogs::Buttons::OkCancel);
    return true;
}

// Edits not saved are saved first, or left to the reload.
void ConcentratorPage::runListOperation(ListOperation operation)
{
    if (askToSave(false))
        (this->*operation)();
}

// The prompt, then the list's check of the entry; the number in plain decimal
// form, or none after a cancel or a refusal shown.
std::optional<QString> ConcentratorPage::askNewNumber(const QString &caption, const QString &label,
                                                      const QString &preset)
{
    QString entry = preset;
    if (!m_dialogs.askText(caption, label, entry))
        return std::nullopt;
    const ConcentratorList::NewNumber checked = m_list.checkNewNumber(entry);
    switch (checked.problem) {
    case ConcentratorList::NewNumber::Problem::None:
        return checked.number;
    case ConcentratorList::NewNumber::Problem::NotANumber:
        m_dialogs.message(tr(kBadNumber), Dialogs::Icon::Error);
        return std::nullopt;
    case ConcentratorList::NewNumber::Problem::Taken:
        m_dialogs.message(tr(kNumberTaken), Dialogs::Icon::Error);
        return std::nullopt;
    }
    return std::nullopt;
}

// Each operation checks the card before asking: a pulled card is said at
// once, not after the user answered.
void ConcentratorPage::addConcentrator()
{
    m_card.checkForWriting();
    if (const std::optional<QString> number = askNewNumber(tr(kAddCaption), tr(kAddLabel), m_list.proposedNumber())) {
        m_list.add(*number);
        showListChange({true, std::nullopt});
    }
}

void ConcentratorPage::copyConcentrator()
{
    m_card.checkForWriting();
    if (m_list.selected() < 0)
        return;
    const QString caption = tr(kCopyCaption).arg(m_list.selectedNumber());
    if (const std::optional<QString> number = askNewNumber(caption, tr(kNewNumberLabel), m_list.firstFreeNumber()))
        showListChange(m_list.copy(*number));
}

void ConcentratorPage::renameConcentrator()
{
    m_card.checkForWriting();
    if (m_list.selected() < 0)
        return;
    const QString caption = tr(kRenameCaption).arg(m_list.selectedNumber());
    if (const std::optional<QString> number = askNewNumber(caption, tr(kNewNumberLabel), QString()))
        showListChange(m_list.rename(*number));
}

void ConcentratorPage::removeConcentrator()
{
    m_card.checkForWriting();
    if (m_list.selected() < 0)
        return;
    if (m_dialogs.message(messageLines({tr(kRemoveQuestion).arg(m_list.selectedNumber()), tr(kAreYouSure)}), Dialogs::Icon::Question,
                          Dialogs::Buttons::OkCancel))
        showListChange(m_list.remove());
}

// Every operation that changed the list leaves an item selected (or none,
// when the list is empty) and shows it.
void ConcentratorPage::showListChange(const ConcentratorList::Change &change)
{
    if (change.failure)
        m_dialogs.message(*change.failure, Dialogs::Icon::Error);
    if (!change.changed)
        return;
    mirrorList();
    showSelectedConcentrator();
}

void ConcentratorPage::mirrorList()
{
    {
        const QSignalBlocker blocker(m_concentratorList);
        m_concentratorList->clear();
        m_concentratorList->addItems(m_list.items());
    }
    fitList();
    showListSelection();
}

void ConcentratorPage::showListSelection()
{
    {
        const QSignalBlocker blocker(m_concentratorList);
        m_concentratorList->setCurrentRow(m_list.selected());
    }
    showListState();
}

// The operations on a selected item need one; with no concentrator at all the
// page says how to begin instead of showing an editor.
void ConcentratorPage::showListState()
{
    const bool selected = m_list.selected() >= 0;
    for (QPushButton *operation : {m_copyButton, m_renameButton, m_deleteButton})
        operation->setEnabled(selected);
    m_editorStack->setCurrentWidget(m_list.count() > 0 ? m_editorPage : static_cast<QWidget *>(m_emptyLabel));
}
