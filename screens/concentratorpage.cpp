#include "concentratorpage.h"

#include "buttongroup.h"
#include "carddir.h"
#include "cardfiles.h"
#include "dialogs.h"
#include "errorreport.h"
#include "templatefile.h"
#include "templatetreemodel.h"
#include "unsavededits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeView>

namespace {

const QSize kDesignSize(727, 569);
constexpr int kListColumns = 6;
constexpr int kListItemHeight = 13;
constexpr int kTreeIndent = 19;
constexpr int kPGSCount = 3;
constexpr int kSensorCount = 5;

constexpr Anchors::Edges kLeftTopRight = Anchors::Left | Anchors::Top | Anchors::Right;
constexpr Anchors::Edges kLeftTopBottom = Anchors::Left | Anchors::Top | Anchors::Bottom;
constexpr Anchors::Edges kTopRightBottom = Anchors::Top | Anchors::Right | Anchors::Bottom;
constexpr Anchors::Edges kRightBottom = Anchors::Right | Anchors::Bottom;
constexpr Anchors::Edges kTopRight = Anchors::Top | Anchors::Right;

// The concentrator set asks and tells through the program's dialogs.
class DialogPrompts : public ConcentratorListPrompts
{
public:
    bool askNumber(const QString &caption, const QString &label, QString &entry) override
    {
        return Dialogs::instance().inputQuery(caption, label, entry);
    }
    void showError(const QString &message) override
    {
        Dialogs::instance().message(message, Dialogs::Icon::Error);
    }
    bool confirm(const QString &question) override
    {
        return Dialogs::instance().message(question, Dialogs::Icon::Question, Dialogs::Buttons::OkCancel);
    }
};

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A group box placed on the page; gives the anchors of its own children.
Anchors *addGroup(Anchors *page, QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                  const QRect &geometry, Anchors::Edges edges)
{
    box = named(new QGroupBox(title, parent), name);
    page->place(box, geometry, edges);
    return new Anchors(box, geometry.size());
}

// Widened where the font needs more room than the design gives its caption.
QCheckBox *addCheckBox(Anchors *group, QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *box = named(new QCheckBox(caption, parent), name);
    geometry.setWidth(qMax(geometry.width(), box->sizeHint().width()));
    group->place(box, geometry);
    return box;
}

// The number labels beside a button group; their tops are set on resize.
void addNumberLabels(QWidget *parent, QLabel **labels, int count, int firstNumber, const QVector<int> &lefts)
{
    for (int k = 0; k < count; ++k) {
        const QString name = QStringLiteral("lbl%1").arg(firstNumber + k);
        labels[k] = new QLabel(QString::number(k + 1), parent);
        labels[k]->setObjectName(name);
        labels[k]->adjustSize();
        labels[k]->move(lefts.value(k, lefts.last()), 0);
    }
}

// Each number stands a third (PGS) or a fifth (sensors) of a button above the
// button's bottom edge, which puts it level with the button's caption.
void placeNumberLabels(const ButtonGroup &group, QLabel *const *labels)
{
    for (int k = 0; k < group.count(); ++k) {
        const QRect button = group.buttonRect(k);
        labels[k]->move(labels[k]->x(), button.y() + button.height() - button.height() / group.count());
    }
}

// The code a tree element was read with; a save checks that it still names the element.
QString codeOfNode(const TemplateNode &node)
{
    return node.code == TemplateNode::kNoCode ? QString() : QString::number(node.code);
}

} // namespace

ConcentratorPage::ConcentratorPage(QWidget *parent)
    : QWidget(parent)
{
    resize(kDesignSize);
    createControls();
}

ConcentratorPage::~ConcentratorPage() = default;

void ConcentratorPage::createControls()
{
    m_anchors = new Anchors(this, kDesignSize);
    Anchors *numbers = addGroup(m_anchors, this, m_numbersBox, "numbersBox", QStringLiteral("Номера"), QRect(3, 3, 710, 97), kLeftTopRight);
    m_concentratorList = named(new QListWidget(m_numbersBox), "concentratorList");
    numbers->place(m_concentratorList, QRect(17, 19, 433, 66), Anchors::kAll);
    m_concentratorList->setFlow(QListView::TopToBottom);
    m_concentratorList->setWrapping(true);
    m_concentratorList->setUniformItemSizes(true);
    m_concentratorList->setResizeMode(QListView::Adjust);
    m_concentratorList->installEventFilter(this);
    connect(m_concentratorList, &QListWidget::currentRowChanged, this, [this](int row) { guarded([&] { lst1RowChanged(row); }); });
    createListOperations(numbers);

    m_emptyLabel = named(new QLabel(QStringLiteral("Концентраторы не настроены. Нажмите «Добавить», чтобы настроить первый."),
                                this), "emptyLabel");
    m_emptyLabel->setWordWrap(true);
    m_anchors->place(m_emptyLabel, QRect(20, 120, 690, 40), kLeftTopRight);

    Anchors *name = addGroup(m_anchors, this, m_nameBox, "nameBox", QStringLiteral("Название"), QRect(3, 106, 704, 58), kLeftTopRight);
    m_nameChoice = named(new QComboBox(m_nameBox), "nameChoice");
    name->place(m_nameChoice, QRect(12, 20, 451, 22), kLeftTopRight);
    connect(m_nameChoice, &QComboBox::currentIndexChanged, this, [this](int index) { m_state.nameIndex = index; });

    createButtonGroups();
    createTemplateControls();
}

// Each operation on the set is both an item of the list's popup menu and a
// button beside the list, two by two.
void ConcentratorPage::createListOperations(Anchors *numbers)
{
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("listMenu"));
    struct Operation
    {
        const char *item;
        const char *button;
        QPushButton *ConcentratorPage::*control;
        const char *caption;
        void (ConcentratorPage::*handler)();
        QRect at;
    };
    const Operation operations[] = {
        {"addAction", "addButton", &ConcentratorPage::m_addButton, "Добавить", &ConcentratorPage::mniAddClick, QRect(460, 19, 116, 28)},
        {"copyAction", "copyButton", &ConcentratorPage::m_copyButton, "Копировать", &ConcentratorPage::mniCopyClick, QRect(582, 19, 116, 28)},
        {"renameAction", "renameButton", &ConcentratorPage::m_renameButton, "Переименовать", &ConcentratorPage::mniRenameClick,
         QRect(460, 57, 116, 28)},
        {"deleteAction", "deleteButton", &ConcentratorPage::m_deleteButton, "Удалить", &ConcentratorPage::mniDeleteClick,
         QRect(582, 57, 116, 28)},
    };
    for (const Operation &operation : operations) {
        const auto run = [this, handler = operation.handler] { guarded([&] { (this->*handler)(); }); };
        QAction *action = m_listMenu->addAction(QString::fromUtf8(operation.caption));
        action->setObjectName(QLatin1String(operation.item));
        connect(action, &QAction::triggered, this, run);
        QPushButton *button = named(new QPushButton(QString::fromUtf8(operation.caption), m_numbersBox), operation.button);
        numbers->place(button, operation.at, kTopRight);
        connect(button, &QPushButton::clicked, this, run);
        this->*operation.control = button;
    }
    m_concentratorList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_concentratorList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_listMenu->popup(m_concentratorList->viewport()->mapToGlobal(pos)); });
}

void ConcentratorPage::createButtonGroups()
{
    Anchors *pgs = addGroup(m_anchors, this, m_pgsBox, "pgsBox", QStringLiteral("ПГС"), QRect(3, 170, 215, 346), kLeftTopBottom);
    addNumberLabels(m_pgsBox, m_pgsNumbers, kPGSCount, 2, {20, 20, 21});
    m_pgsButtons = named(new ButtonGroup(kPGSCount, m_pgsBox), "pgsButtons");
    pgs->place(m_pgsButtons, QRect(40, 31, 151, 301), Anchors::kAll);
    connect(m_pgsButtons, &ButtonGroup::buttonClicked, this, [this](int i) { guarded([&] { btngrp1ButtonClicked(i); }); });

    Anchors *sensors = addGroup(m_anchors, this, m_sensorBox, "sensorBox", QStringLiteral("Дискретные датчики"),
                                QRect(231, 170, 187, 346), Anchors::kAll);
    addNumberLabels(m_sensorBox, m_sensorNumbers, kSensorCount, 5, {20});
    m_sensorButtons = named(new ButtonGroup(kSensorCount, m_sensorBox), "sensorButtons");
    sensors->place(m_sensorButtons, QRect(32, 31, 125, 300), Anchors::kAll);
    connect(m_sensorButtons, &ButtonGroup::buttonClicked, this, [this](int i) { guarded([&] { btngrp2ButtonClicked(i); }); });

    // The numbers follow the buttons whenever a group changes size.
    m_pgsButtons->installEventFilter(this);
    m_sensorButtons->installEventFilter(this);
}

void ConcentratorPage::createTemplateControls()
{
    // Wide enough for an element of 20 characters, capitals included, beside a scroll bar.
    Anchors *templ = addGroup(m_anchors, this, m_elementBox, "elementBox", QStringLiteral("Шаблон"), QRect(429, 170, 284, 268), kTopRightBottom);
    m_elementTree = named(new QTreeView(m_elementBox), "elementTree");
    templ->place(m_elementTree, QRect(16, 20, 250, 232), Anchors::kAll);
    m_model = new TemplateTreeModel(this);
    m_elementTree->setModel(m_model);
    m_elementTree->setHeaderHidden(true);
    m_elementTree->setIndentation(kTreeIndent);
    m_elementTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_elementTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_elementTree->viewport()->installEventFilter(this);

    Anchors *options = addGroup(m_anchors, this, m_optionsBox, "optionsBox", QStringLiteral("Дополнительно"), QRect(429, 444, 284, 72), kRightBottom);
    m_inversionBox = addCheckBox(options, m_optionsBox, "inversionBox", QStringLiteral("Инверсия"), QRect(16, 19, 97, 17));
    m_delayBox = addCheckBox(options, m_optionsBox, "delayBox", QStringLiteral("Задержка 2 мин."), QRect(16, 42, 121, 17));
    connect(m_inversionBox, &QCheckBox::clicked, this, [this] { guarded([&] { chkInversionClick(); }); });
    connect(m_delayBox, &QCheckBox::clicked, this, [this] { guarded([&] { chkDelayClick(); }); });

    m_reserveButton = named(new QPushButton(QStringLiteral("Резерв"), this), "reserveButton");
    m_anchors->place(m_reserveButton, QRect(483, 522, 107, 28), kRightBottom);
    m_saveConcentratorButton = named(new QPushButton(QStringLiteral("Сохранить"), this), "saveConcentratorButton");
    m_anchors->place(m_saveConcentratorButton, QRect(608, 522, 107, 28), kRightBottom);
    connect(m_reserveButton, &QPushButton::clicked, this, [this] { guarded([&] { btnRezervClick(); }); });
    connect(m_saveConcentratorButton, &QPushButton::clicked, this, [this] { guarded([&] { btnSaveConcClick(); }); });
}

void ConcentratorPage::cardOpened()
{
    unselectButton();
    m_state = ConcentratorSettings();
    showState();
    m_pgsBox->setEnabled(false);
    m_sensorBox->setEnabled(false);
    m_optionsBox->setEnabled(false);
    m_list.loadListing();
    mirrorList();
}

void ConcentratorPage::reload()
{
    loadCatalogueLists(slSensor, slPGS, slNames);
    {
        const QSignalBlocker blocker(m_nameChoice);
        m_nameChoice->clear();
        m_nameChoice->addItems(nameChoices(slNames));
        m_nameChoice->setCurrentIndex(-1);
    }
    m_state.nameIndex = -1;
    if (m_list.count() == 0)
        return;
    m_list.setSelected(0);
    mirrorList();
    lst1Click();
}

int ConcentratorPage::concentratorCount() const
{
    return m_concentratorList->count();
}

bool ConcentratorPage::hasUnsavedEdits() const
{
    return m_list.selected() >= 0 && m_state != m_loaded;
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
    return confirmUnsavedEdits(
        QStringLiteral("Изменения концентратора %1 не сохранены. Сохранить?").arg(m_list.selectedNumber()),
        [this] { return btnSaveConcClick(); },
        [this, discardOnNo] {
            if (discardOnNo)
                discardEdits();
        });
}

void ConcentratorPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frameResize();
}

bool ConcentratorPage::eventFilter(QObject *watched, QEvent *event)
{
    // A click anywhere in the tree, on a node or not, acts on its selected node.
    if (watched == m_elementTree->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        guarded([&] { tv1Click(); });
    else if (event->type() == QEvent::Resize && (watched == m_pgsButtons || watched == m_sensorButtons || watched == m_concentratorList))
        frameResize();
    return QWidget::eventFilter(watched, event);
}

// The anchors have placed the controls; what depends on their new sizes follows.
void ConcentratorPage::frameResize()
{
    m_concentratorList->setGridSize(QSize(qMax(1, m_concentratorList->contentsRect().width() / kListColumns), kListItemHeight));
    fitListRows();
    placeNumberLabels(*m_pgsButtons, m_pgsNumbers);
    placeNumberLabels(*m_sensorButtons, m_sensorNumbers);
}

// The list lays its columns out leaving room for a horizontal scroll bar it
// might need; while every item fits without one, the rows take the whole height.
void ConcentratorPage::fitListRows()
{
    const int rows = qMax(1, m_concentratorList->maximumViewportSize().height() / kListItemHeight);
    const bool fits = m_concentratorList->count() <= rows * kListColumns;
    m_concentratorList->setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// The user moved the selection: edits of the concentrator left are saved or
// dropped first, or the selection goes back to it.
void ConcentratorPage::lst1RowChanged(int row)
{
    if (row == m_list.selected())
        return;
    if (!askToSave(false)) {
        // The view selects the row it moved to once this returns: back again then.
        showSelection();
        QMetaObject::invokeMethod(this, [this] { showSelection(); }, Qt::QueuedConnection);
        return;
    }
    m_list.setSelected(row);
    showListState();
    lst1Click();
}

// The selection behaviour: the editor shows the concentrator selected, or
// all "Резерв" when none is.
void ConcentratorPage::lst1Click()
{
    resetEditor();
    // What shows after the load, even one stopped by a bad flag (which keeps
    // what was read before it), is what edits depart from.
    const auto loaded = qScopeGuard([this] {
        m_loaded = m_state;
        showState();
    });
    if (m_list.selected() < 0)
        return;
    prepareForLoad();
    if (loadConc(m_list.selectedNumber(), slNames, slPGS, slSensor, m_state) == ConcentratorLoadResult::Damaged) {
        showState();
        Dialogs::instance().message(QStringLiteral("Файл настроек поврежден"), Dialogs::Icon::Error);
    }
}

// "Нет" to saving: the editor shows the concentrator as loaded again.
void ConcentratorPage::discardEdits()
{
    m_state = m_loaded;
    if (const CodedCaption *caption = m_buttonGroup == ButtonGroupKind::Sensor ? selectedCaption() : nullptr)
        showOptionsOf(*caption);
    showState();
}

void ConcentratorPage::resetEditor()
{
    m_state = ConcentratorSettings();
    m_state.nameIndex = m_nameChoice->count() > 0 ? 0 : -1;
    clearOptions();
    showState();
}

void ConcentratorPage::prepareForLoad()
{
    m_pgsBox->setEnabled(true);
    m_sensorBox->setEnabled(true);
    unselectButton();
    m_model->load([](TemplateTree &tree) { tree.clear(); });
}

void ConcentratorPage::unselectButton()
{
    m_selectedButton = -1;
    m_buttonGroup = ButtonGroupKind::None;
    m_pgsButtons->setSelected(-1);
    m_sensorButtons->setSelected(-1);
}

void ConcentratorPage::clearOptions()
{
    m_inversionBox->setChecked(false);
    m_delayBox->setChecked(false);
}

void ConcentratorPage::showState()
{
    for (int k = 0; k < kPGSCount; ++k)
        m_pgsButtons->setCaption(k, m_state.pgs[k].text);
    for (int k = 0; k < kSensorCount; ++k)
        m_sensorButtons->setCaption(k, m_state.sensors[k].text);
    const QSignalBlocker blocker(m_nameChoice);
    m_nameChoice->setCurrentIndex(m_state.nameIndex);
}

void ConcentratorPage::btngrp1ButtonClicked(int Index)
{
    m_sensorButtons->setSelected(-1);
    m_selectedButton = Index;
    m_optionsBox->setEnabled(false);
    clearOptions();
    m_inversionBox->setEnabled(false);
    m_delayBox->setEnabled(false);
    loadTemplate(ButtonGroupKind::Pgs, kPgsFile);
    selectNode(m_state.pgs[Index]);
}

void ConcentratorPage::btngrp2ButtonClicked(int Index)
{
    m_pgsButtons->setSelected(-1);
    m_selectedButton = Index;
    m_optionsBox->setEnabled(true);
    loadTemplate(ButtonGroupKind::Sensor, kDiscreteFile);
    showOptionsOf(m_state.sensors[Index]);
    m_inversionBox->setEnabled(true);
    m_delayBox->setEnabled(true);
    selectNode(m_state.sensors[Index]);
}

void ConcentratorPage::showOptionsOf(const CodedCaption &caption)
{
    const SensorOptions options = textToOptions(caption.text);
    m_inversionBox->setChecked(options.inversion);
    m_delayBox->setChecked(options.delay);
}

// The tree holds the template of the group last pressed; a press within
// that group does not read the file again.
void ConcentratorPage::loadTemplate(ButtonGroupKind type, const QString &fileName)
{
    if (m_buttonGroup == type)
        return;
    // A template that cannot be read leaves no button selected, so that no
    // later action lands on a button of the other group.
    auto unselect = qScopeGuard([this] { unselectButton(); });
    m_model->load([&](TemplateTree &tree) { TemplateFile().loadFromFile(cardFilePath(fileName), tree); });
    unselect.dismiss();
    m_buttonGroup = type;
}

// The first node of that text in preorder, or rather the element of that
// text and code when the catalogue holds the name twice.
void ConcentratorPage::selectNode(const CodedCaption &caption)
{
    const QString name = captionName(caption.text);
    const TemplateTree &tree = m_model->tree();
    NodeRef found;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
        const TemplateNode &node = tree.node(ref);
        if (node.text != name)
            continue;
        if (!found.isValid())
            found = ref;
        if (!caption.code.isEmpty() && !ref.isGroup() && codeOfNode(node) == caption.code) {
            found = ref;
            break;
        }
    }
    if (!found.isValid())
        return;
    const QModelIndex index = m_model->indexFor(found);
    m_elementTree->setCurrentIndex(index);
    m_elementTree->expand(index);
    m_elementTree->setFocus();
}

CodedCaption *ConcentratorPage::selectedCaption()
{
    if (m_buttonGroup == ButtonGroupKind::Sensor)
        return m_selectedButton >= 0 && m_selectedButton < kSensorCount ? &m_state.sensors[m_selectedButton] : nullptr;
    return m_selectedButton >= 0 && m_selectedButton < kPGSCount ? &m_state.pgs[m_selectedButton] : nullptr;
}

void ConcentratorPage::tv1Click()
{
    const QModelIndexList selected = m_elementTree->selectionModel()->selectedIndexes();
    CodedCaption *caption = selectedCaption();
    if (selected.isEmpty() || !caption)
        return;
    const NodeRef ref = m_model->refFor(selected.first());
    if (!ref.isValid() || ref.isGroup())
        return;
    const TemplateNode &node = m_model->tree().node(ref);
    caption->text = node.text;
    caption->code = codeOfNode(node);
    if (m_buttonGroup == ButtonGroupKind::Sensor) // the element carries no options, and the boxes show what a save writes
        clearOptions();
    showState();
}

void ConcentratorPage::chkInversionClick()
{
    optionChanged(m_inversionBox);
}

void ConcentratorPage::chkDelayClick()
{
    optionChanged(m_delayBox);
}

// Options belong to a named sensor: anywhere else the box just ticked ends unticked.
void ConcentratorPage::optionChanged(QCheckBox *box)
{
    CodedCaption *caption = m_buttonGroup == ButtonGroupKind::Sensor ? selectedCaption() : nullptr;
    if (!caption || caption->text == kReserve) {
        box->setChecked(false);
        return;
    }
    caption->text = composeSensorCaption(captionName(caption->text), m_inversionBox->isChecked(), m_delayBox->isChecked());
    showState();
}

void ConcentratorPage::btnRezervClick()
{
    CodedCaption *caption = selectedCaption();
    if (m_list.selected() < 0 || !caption)
        return;
    *caption = CodedCaption();
    if (m_buttonGroup == ButtonGroupKind::Sensor) // "Резерв" takes no options, and the boxes show what a save writes
        clearOptions();
    showState();
}

bool ConcentratorPage::btnSaveConcClick()
{
    if (m_list.selected() < 0)
        return false;
    saveConc(m_list.selectedNumber(), slNames, slPGS, slSensor, m_state);
    m_loaded = m_state;
    Dialogs::instance().message(QStringLiteral("Сохранено"), Dialogs::Icon::Information, Dialogs::Buttons::OkCancel);
    return true;
}

void ConcentratorPage::mniAddClick()
{
    runListOperation(&ConcentratorList::add);
}

void ConcentratorPage::mniCopyClick()
{
    runListOperation(&ConcentratorList::copy);
}

void ConcentratorPage::mniRenameClick()
{
    runListOperation(&ConcentratorList::rename);
}

void ConcentratorPage::mniDeleteClick()
{
    runListOperation(&ConcentratorList::remove);
}

// Edits not saved are saved first, or left to the reload. Every operation that
// changed the list leaves an item selected (or none, when the list is empty)
// and shows it.
void ConcentratorPage::runListOperation(bool (ConcentratorList::*operation)(ConcentratorListPrompts &))
{
    if (!askToSave(false))
        return;
    DialogPrompts prompts;
    if (!(m_list.*operation)(prompts))
        return;
    mirrorList();
    lst1Click();
}

void ConcentratorPage::mirrorList()
{
    {
        const QSignalBlocker blocker(m_concentratorList);
        m_concentratorList->clear();
        m_concentratorList->addItems(m_list.items());
    }
    fitListRows();
    showSelection();
}

void ConcentratorPage::showSelection()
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
    const bool configured = m_list.count() > 0;
    for (QWidget *editor : std::initializer_list<QWidget *>{m_nameBox, m_pgsBox, m_sensorBox, m_elementBox, m_optionsBox, m_reserveButton, m_saveConcentratorButton})
        editor->setVisible(configured);
    m_emptyLabel->setVisible(!configured);
}
