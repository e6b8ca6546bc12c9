#include "concsettings.h"

#include "buttongroup.h"
#include "carddir.h"
#include "cardfiles.h"
#include "dialogs.h"
#include "errorreport.h"
#include "sensorsettings.h"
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
class DialogPrompts : public ConcSetPrompts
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
W *Named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A group box placed on the page; gives the anchors of its own children.
Anchors *AddGroup(Anchors *page, QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                  const QRect &geometry, Anchors::Edges edges)
{
    box = Named(new QGroupBox(title, parent), name);
    page->place(box, geometry, edges);
    return new Anchors(box, geometry.size());
}

// Widened where the font needs more room than the design gives its caption.
QCheckBox *AddCheckBox(Anchors *group, QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *box = Named(new QCheckBox(caption, parent), name);
    geometry.setWidth(qMax(geometry.width(), box->sizeHint().width()));
    group->place(box, geometry);
    return box;
}

// The number labels beside a button group; their tops are set on resize.
void AddNumberLabels(QWidget *parent, QLabel **labels, int count, int firstNumber, const QVector<int> &lefts)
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
void PlaceNumberLabels(const ButtonGroup &group, QLabel *const *labels)
{
    for (int k = 0; k < group.count(); ++k) {
        const QRect button = group.buttonRect(k);
        labels[k]->move(labels[k]->x(), button.y() + button.height() - button.height() / group.count());
    }
}

// The code a tree element was read with; a save checks that it still names the element.
QString CodeOfNode(const TemplateNode &node)
{
    return node.code == TemplateNode::kNoCode ? QString() : QString::number(node.code);
}

} // namespace

TfrmConcSet::TfrmConcSet(QWidget *parent)
    : QWidget(parent)
{
    resize(kDesignSize);
    createControls();
}

TfrmConcSet::~TfrmConcSet() = default;

void TfrmConcSet::createControls()
{
    FAnchors = new Anchors(this, kDesignSize);
    Anchors *numbers = AddGroup(FAnchors, this, grp3, "grp3", QStringLiteral("Номера"), QRect(3, 3, 710, 97), kLeftTopRight);
    lst1 = Named(new QListWidget(grp3), "lst1");
    numbers->place(lst1, QRect(17, 19, 433, 66), Anchors::kAll);
    lst1->setFlow(QListView::TopToBottom);
    lst1->setWrapping(true);
    lst1->setUniformItemSizes(true);
    lst1->setResizeMode(QListView::Adjust);
    lst1->installEventFilter(this);
    connect(lst1, &QListWidget::currentRowChanged, this, [this](int row) { Guarded([&] { lst1RowChanged(row); }); });
    createListOperations(numbers);

    lblEmpty = Named(new QLabel(QStringLiteral("Концентраторы не настроены. Нажмите «Добавить», чтобы настроить первый."),
                                this), "lblEmpty");
    lblEmpty->setWordWrap(true);
    FAnchors->place(lblEmpty, QRect(20, 120, 690, 40), kLeftTopRight);

    Anchors *name = AddGroup(FAnchors, this, grp2, "grp2", QStringLiteral("Название"), QRect(3, 106, 704, 58), kLeftTopRight);
    cbbName = Named(new QComboBox(grp2), "cbbName");
    name->place(cbbName, QRect(12, 20, 451, 22), kLeftTopRight);
    connect(cbbName, &QComboBox::currentIndexChanged, this, [this](int index) { FState.nameIndex = index; });

    createButtonGroups();
    createTemplateControls();
}

// Each operation on the set is both an item of the list's popup menu and a
// button beside the list, two by two.
void TfrmConcSet::createListOperations(Anchors *numbers)
{
    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    struct Operation
    {
        const char *item;
        const char *button;
        QPushButton *TfrmConcSet::*control;
        const char *caption;
        void (TfrmConcSet::*handler)();
        QRect at;
    };
    const Operation operations[] = {
        {"mniAdd", "btnAdd", &TfrmConcSet::btnAdd, "Добавить", &TfrmConcSet::mniAddClick, QRect(460, 19, 116, 28)},
        {"mniCopy", "btnCopy", &TfrmConcSet::btnCopy, "Копировать", &TfrmConcSet::mniCopyClick, QRect(582, 19, 116, 28)},
        {"mniRename", "btnRename", &TfrmConcSet::btnRename, "Переименовать", &TfrmConcSet::mniRenameClick,
         QRect(460, 57, 116, 28)},
        {"mniDelete", "btnDelete", &TfrmConcSet::btnDelete, "Удалить", &TfrmConcSet::mniDeleteClick,
         QRect(582, 57, 116, 28)},
    };
    for (const Operation &operation : operations) {
        const auto run = [this, handler = operation.handler] { Guarded([&] { (this->*handler)(); }); };
        QAction *action = pm1->addAction(QString::fromUtf8(operation.caption));
        action->setObjectName(QLatin1String(operation.item));
        connect(action, &QAction::triggered, this, run);
        QPushButton *button = Named(new QPushButton(QString::fromUtf8(operation.caption), grp3), operation.button);
        numbers->place(button, operation.at, kTopRight);
        connect(button, &QPushButton::clicked, this, run);
        this->*operation.control = button;
    }
    lst1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lst1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pm1->popup(lst1->viewport()->mapToGlobal(pos)); });
}

void TfrmConcSet::createButtonGroups()
{
    Anchors *pgs = AddGroup(FAnchors, this, grpPGS, "grpPGS", QStringLiteral("ПГС"), QRect(3, 170, 215, 346), kLeftTopBottom);
    AddNumberLabels(grpPGS, lblPGS, kPGSCount, 2, {20, 20, 21});
    btngrp1 = Named(new ButtonGroup(kPGSCount, grpPGS), "btngrp1");
    pgs->place(btngrp1, QRect(40, 31, 151, 301), Anchors::kAll);
    connect(btngrp1, &ButtonGroup::buttonClicked, this, [this](int i) { Guarded([&] { btngrp1ButtonClicked(i); }); });

    Anchors *sensors = AddGroup(FAnchors, this, grpSensor, "grpSensor", QStringLiteral("Дискретные датчики"),
                                QRect(231, 170, 187, 346), Anchors::kAll);
    AddNumberLabels(grpSensor, lblSensor, kSensorCount, 5, {20});
    btngrp2 = Named(new ButtonGroup(kSensorCount, grpSensor), "btngrp2");
    sensors->place(btngrp2, QRect(32, 31, 125, 300), Anchors::kAll);
    connect(btngrp2, &ButtonGroup::buttonClicked, this, [this](int i) { Guarded([&] { btngrp2ButtonClicked(i); }); });

    // The numbers follow the buttons whenever a group changes size.
    btngrp1->installEventFilter(this);
    btngrp2->installEventFilter(this);
}

void TfrmConcSet::createTemplateControls()
{
    // Wide enough for an element of 20 characters, capitals included, beside a scroll bar.
    Anchors *templ = AddGroup(FAnchors, this, grp4, "grp4", QStringLiteral("Шаблон"), QRect(429, 170, 284, 268), kTopRightBottom);
    tv1 = Named(new QTreeView(grp4), "tv1");
    templ->place(tv1, QRect(16, 20, 250, 232), Anchors::kAll);
    FModel = new TemplateTreeModel(this);
    tv1->setModel(FModel);
    tv1->setHeaderHidden(true);
    tv1->setIndentation(kTreeIndent);
    tv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv1->setSelectionMode(QAbstractItemView::SingleSelection);
    tv1->viewport()->installEventFilter(this);

    Anchors *options = AddGroup(FAnchors, this, grpAdd, "grpAdd", QStringLiteral("Дополнительно"), QRect(429, 444, 284, 72), kRightBottom);
    chkInversion = AddCheckBox(options, grpAdd, "chkInversion", QStringLiteral("Инверсия"), QRect(16, 19, 97, 17));
    chkDelay = AddCheckBox(options, grpAdd, "chkDelay", QStringLiteral("Задержка 2 мин."), QRect(16, 42, 121, 17));
    connect(chkInversion, &QCheckBox::clicked, this, [this] { Guarded([&] { chkInversionClick(); }); });
    connect(chkDelay, &QCheckBox::clicked, this, [this] { Guarded([&] { chkDelayClick(); }); });

    btnRezerv = Named(new QPushButton(QStringLiteral("Резерв"), this), "btnRezerv");
    FAnchors->place(btnRezerv, QRect(483, 522, 107, 28), kRightBottom);
    btnSaveConc = Named(new QPushButton(QStringLiteral("Сохранить"), this), "btnSaveConc");
    FAnchors->place(btnSaveConc, QRect(608, 522, 107, 28), kRightBottom);
    connect(btnRezerv, &QPushButton::clicked, this, [this] { Guarded([&] { btnRezervClick(); }); });
    connect(btnSaveConc, &QPushButton::clicked, this, [this] { Guarded([&] { btnSaveConcClick(); }); });
}

void TfrmConcSet::AfterCreate()
{
    unselectButton();
    FState = ConcEditorState();
    showState();
    grpPGS->setEnabled(false);
    grpSensor->setEnabled(false);
    grpAdd->setEnabled(false);
    FList.LoadListing();
    mirrorList();
}

void TfrmConcSet::AfterShow()
{
    LoadCatalogueLists(slSensor, slPGS, slNames);
    {
        const QSignalBlocker blocker(cbbName);
        cbbName->clear();
        cbbName->addItems(NameChoices(slNames));
        cbbName->setCurrentIndex(-1);
    }
    FState.nameIndex = -1;
    if (FList.count() == 0)
        return;
    FList.setSelected(0);
    mirrorList();
    lst1Click();
}

int TfrmConcSet::concentratorCount() const
{
    return lst1->count();
}

bool TfrmConcSet::hasUnsavedEdits() const
{
    return FList.selected() >= 0 && FState != FLoaded;
}

bool TfrmConcSet::confirmLeave()
{
    return askToSave(true);
}

// The page's own actions reload the editor when they go on, so on "Нет" they
// leave the edits to that: an action then cancelled or refused keeps them.
bool TfrmConcSet::askToSave(bool discardOnNo)
{
    if (!hasUnsavedEdits())
        return true;
    return ConfirmUnsavedEdits(
        QStringLiteral("Изменения концентратора %1 не сохранены. Сохранить?").arg(FList.selectedNumber()),
        [this] { return btnSaveConcClick(); },
        [this, discardOnNo] {
            if (discardOnNo)
                discardEdits();
        });
}

void TfrmConcSet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FrameResize();
}

bool TfrmConcSet::eventFilter(QObject *watched, QEvent *event)
{
    // A click anywhere in the tree, on a node or not, acts on its selected node.
    if (watched == tv1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Guarded([&] { tv1Click(); });
    else if (event->type() == QEvent::Resize && (watched == btngrp1 || watched == btngrp2 || watched == lst1))
        FrameResize();
    return QWidget::eventFilter(watched, event);
}

// The anchors have placed the controls; what depends on their new sizes follows.
void TfrmConcSet::FrameResize()
{
    lst1->setGridSize(QSize(qMax(1, lst1->contentsRect().width() / kListColumns), kListItemHeight));
    fitListRows();
    PlaceNumberLabels(*btngrp1, lblPGS);
    PlaceNumberLabels(*btngrp2, lblSensor);
}

// The list lays its columns out leaving room for a horizontal scroll bar it
// might need; while every item fits without one, the rows take the whole height.
void TfrmConcSet::fitListRows()
{
    const int rows = qMax(1, lst1->maximumViewportSize().height() / kListItemHeight);
    const bool fits = lst1->count() <= rows * kListColumns;
    lst1->setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// The user moved the selection: edits of the concentrator left are saved or
// dropped first, or the selection goes back to it.
void TfrmConcSet::lst1RowChanged(int row)
{
    if (row == FList.selected())
        return;
    if (!askToSave(false)) {
        // The view selects the row it moved to once this returns: back again then.
        showSelection();
        QMetaObject::invokeMethod(this, [this] { showSelection(); }, Qt::QueuedConnection);
        return;
    }
    FList.setSelected(row);
    showListState();
    lst1Click();
}

// The selection behaviour: the editor shows the concentrator selected, or
// all "Резерв" when none is.
void TfrmConcSet::lst1Click()
{
    resetEditor();
    // What shows after the load, even one stopped by a bad flag (which keeps
    // what was read before it), is what edits depart from.
    const auto loaded = qScopeGuard([this] {
        FLoaded = FState;
        showState();
    });
    if (FList.selected() < 0)
        return;
    prepareForLoad();
    if (LoadConc(FList.selectedNumber(), slNames, slPGS, slSensor, FState) == ConcLoadResult::Damaged) {
        showState();
        Dialogs::instance().message(QStringLiteral("Файл настроек поврежден"), Dialogs::Icon::Error);
    }
}

// "Нет" to saving: the editor shows the concentrator as loaded again.
void TfrmConcSet::discardEdits()
{
    FState = FLoaded;
    if (const CodedCaption *caption = BT == btSensor ? selectedCaption() : nullptr)
        showOptionsOf(*caption);
    showState();
}

void TfrmConcSet::resetEditor()
{
    FState = ConcEditorState();
    FState.nameIndex = cbbName->count() > 0 ? 0 : -1;
    clearOptions();
    showState();
}

void TfrmConcSet::prepareForLoad()
{
    grpPGS->setEnabled(true);
    grpSensor->setEnabled(true);
    unselectButton();
    FModel->load([](TemplateTree &tree) { tree.clear(); });
}

void TfrmConcSet::unselectButton()
{
    FIDX = -1;
    BT = btUnck;
    btngrp1->setSelected(-1);
    btngrp2->setSelected(-1);
}

void TfrmConcSet::clearOptions()
{
    chkInversion->setChecked(false);
    chkDelay->setChecked(false);
}

void TfrmConcSet::showState()
{
    for (int k = 0; k < kPGSCount; ++k)
        btngrp1->setCaption(k, FState.pgs[k].text);
    for (int k = 0; k < kSensorCount; ++k)
        btngrp2->setCaption(k, FState.sensors[k].text);
    const QSignalBlocker blocker(cbbName);
    cbbName->setCurrentIndex(FState.nameIndex);
}

void TfrmConcSet::btngrp1ButtonClicked(int Index)
{
    btngrp2->setSelected(-1);
    FIDX = Index;
    grpAdd->setEnabled(false);
    clearOptions();
    chkInversion->setEnabled(false);
    chkDelay->setEnabled(false);
    loadTemplate(btPGS, kPgsFile);
    selectNode(FState.pgs[Index]);
}

void TfrmConcSet::btngrp2ButtonClicked(int Index)
{
    btngrp1->setSelected(-1);
    FIDX = Index;
    grpAdd->setEnabled(true);
    loadTemplate(btSensor, kDiscreteFile);
    showOptionsOf(FState.sensors[Index]);
    chkInversion->setEnabled(true);
    chkDelay->setEnabled(true);
    selectNode(FState.sensors[Index]);
}

void TfrmConcSet::showOptionsOf(const CodedCaption &caption)
{
    const SensorOptions options = TextToOptions(caption.text);
    chkInversion->setChecked(options.inversion);
    chkDelay->setChecked(options.delay);
}

// The tree holds the template of the group last pressed; a press within
// that group does not read the file again.
void TfrmConcSet::loadTemplate(TButtonType type, const QString &fileName)
{
    if (BT == type)
        return;
    // A template that cannot be read leaves no button selected, so that no
    // later action lands on a button of the other group.
    auto unselect = qScopeGuard([this] { unselectButton(); });
    FModel->load([&](TemplateTree &tree) { TSensorSettings().LoadFromFile(CardFilePath(fileName), tree); });
    unselect.dismiss();
    BT = type;
}

// The first node of that text in preorder, or rather the element of that
// text and code when the catalogue holds the name twice.
void TfrmConcSet::selectNode(const CodedCaption &caption)
{
    const QString name = CaptionName(caption.text);
    const TemplateTree &tree = FModel->tree();
    NodeRef found;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
        const TemplateNode &node = tree.node(ref);
        if (node.text != name)
            continue;
        if (!found.isValid())
            found = ref;
        if (!caption.code.isEmpty() && !ref.isGroup() && CodeOfNode(node) == caption.code) {
            found = ref;
            break;
        }
    }
    if (!found.isValid())
        return;
    const QModelIndex index = FModel->indexFor(found);
    tv1->setCurrentIndex(index);
    tv1->expand(index);
    tv1->setFocus();
}

CodedCaption *TfrmConcSet::selectedCaption()
{
    if (BT == btSensor)
        return FIDX >= 0 && FIDX < kSensorCount ? &FState.sensors[FIDX] : nullptr;
    return FIDX >= 0 && FIDX < kPGSCount ? &FState.pgs[FIDX] : nullptr;
}

void TfrmConcSet::tv1Click()
{
    const QModelIndexList selected = tv1->selectionModel()->selectedIndexes();
    CodedCaption *caption = selectedCaption();
    if (selected.isEmpty() || !caption)
        return;
    const NodeRef ref = FModel->refFor(selected.first());
    if (!ref.isValid() || ref.isGroup())
        return;
    const TemplateNode &node = FModel->tree().node(ref);
    caption->text = node.text;
    caption->code = CodeOfNode(node);
    if (BT == btSensor) // the element carries no options, and the boxes show what a save writes
        clearOptions();
    showState();
}

void TfrmConcSet::chkInversionClick()
{
    optionChanged(chkInversion);
}

void TfrmConcSet::chkDelayClick()
{
    optionChanged(chkDelay);
}

// Options belong to a named sensor: anywhere else the box just ticked ends unticked.
void TfrmConcSet::optionChanged(QCheckBox *box)
{
    CodedCaption *caption = BT == btSensor ? selectedCaption() : nullptr;
    if (!caption || caption->text == kReserve) {
        box->setChecked(false);
        return;
    }
    caption->text = ComposeSensorCaption(CaptionName(caption->text), chkInversion->isChecked(), chkDelay->isChecked());
    showState();
}

void TfrmConcSet::btnRezervClick()
{
    CodedCaption *caption = selectedCaption();
    if (FList.selected() < 0 || !caption)
        return;
    *caption = CodedCaption();
    if (BT == btSensor) // "Резерв" takes no options, and the boxes show what a save writes
        clearOptions();
    showState();
}

bool TfrmConcSet::btnSaveConcClick()
{
    if (FList.selected() < 0)
        return false;
    SaveConc(FList.selectedNumber(), slNames, slPGS, slSensor, FState);
    FLoaded = FState;
    Dialogs::instance().message(QStringLiteral("Сохранено"), Dialogs::Icon::Information, Dialogs::Buttons::OkCancel);
    return true;
}

void TfrmConcSet::mniAddClick()
{
    runListOperation(&ConcentratorList::Add);
}

void TfrmConcSet::mniCopyClick()
{
    runListOperation(&ConcentratorList::Copy);
}

void TfrmConcSet::mniRenameClick()
{
    runListOperation(&ConcentratorList::Rename);
}

void TfrmConcSet::mniDeleteClick()
{
    runListOperation(&ConcentratorList::Delete);
}

// Edits not saved are saved first, or left to the reload. Every operation that
// changed the list leaves an item selected (or none, when the list is empty)
// and shows it.
void TfrmConcSet::runListOperation(bool (ConcentratorList::*operation)(ConcSetPrompts &))
{
    if (!askToSave(false))
        return;
    DialogPrompts prompts;
    if (!(FList.*operation)(prompts))
        return;
    mirrorList();
    lst1Click();
}

void TfrmConcSet::mirrorList()
{
    {
        const QSignalBlocker blocker(lst1);
        lst1->clear();
        lst1->addItems(FList.items());
    }
    fitListRows();
    showSelection();
}

void TfrmConcSet::showSelection()
{
    {
        const QSignalBlocker blocker(lst1);
        lst1->setCurrentRow(FList.selected());
    }
    showListState();
}

// The operations on a selected item need one; with no concentrator at all the
// page says how to begin instead of showing an editor.
void TfrmConcSet::showListState()
{
    const bool selected = FList.selected() >= 0;
    for (QPushButton *operation : {btnCopy, btnRename, btnDelete})
        operation->setEnabled(selected);
    const bool configured = FList.count() > 0;
    for (QWidget *editor : std::initializer_list<QWidget *>{grp2, grpPGS, grpSensor, grp4, grpAdd, btnRezerv, btnSaveConc})
        editor->setVisible(configured);
    lblEmpty->setVisible(!configured);
}
