// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogueeditor.h"

#include "cardfiles.h"
#include "carddir.h"
#include "carderror.h"
#include "cardreload.h"
#include "cataloguefile.h"
#include "cataloguetexts.h"
#include "dialogs.h"
#include "errorreport.h"
#include "labelbuddy.h"
#include "namesfile.h"
#include "pagekeys.h"
#include "savefile.h"
#include "namecutdelegate.h"
#include "unsavededits.h"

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

// Distances from the page's edges to its controls, and between them, as designed.
constexpr QMargins kMargins(24, 24, 12, 25);
constexpr int kCaptionWidth = 176; // the kind choice stands this far from the caption's left
constexpr int kChoiceToTree = 18;
constexpr int kTreeToHints = 6;
constexpr int kHintsToButton = 15;
constexpr int kHintsHeight = 100; // six lines of hints
constexpr QSize kChoiceSize(169, 22);
constexpr QSize kSaveButtonSize(224, 25);
constexpr int kTreeIndent = 19;

// %1: the catalogue file. The groups of "dvx.dat" are fixed, so a new, empty
// one could never be filled: that file can only be mended.
const QString kDamaged = QStringLiteral("Файл \"%1\" повреждён: исправьте его или начните новый каталог");
const QString kDamagedFixedGroups = QStringLiteral("Файл \"%1\" повреждён: исправьте его");

// The catalogue file of each kind, in the order of the kind choice.
const QString &kindFile(CatalogueKind kind)
{
    switch (kind) {
    case CatalogueKind::Pgs:
        return kPgsCatalogueFile;
    case CatalogueKind::Discrete:
        return kSensorCatalogueFile;
    case CatalogueKind::Names:
        break;
    }
    return kNameCatalogueFile;
}

// The same groups and elements, texts compared by their first `limit` characters.
bool sameNames(const CatalogueTree &a, const CatalogueTree &b, int limit)
{
    const auto same = [limit](const CatalogueNode &x, const CatalogueNode &y) {
        return x.text.left(limit) == y.text.left(limit);
    };
    return std::equal(a.groups().begin(), a.groups().end(), b.groups().begin(), b.groups().end(),
                      [&](const CatalogueGroup &x, const CatalogueGroup &y) {
                          return same(x.node, y.node)
                                 && std::equal(x.elements.begin(), x.elements.end(), y.elements.begin(),
                                               y.elements.end(), same);
                      });
}

QString concentratorsWarning()
{
    using namespace CatalogueTexts;
    return QStringList{kConcentratorsFound, kNoDeleting, kRenamingAllowed, kRenameShowsEverywhere}.join(QStringLiteral("\r\n"));
}

// Ordinal order of UTF-16 code units, the shorter text first when one begins the other.
int ordinalCompare(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

} // namespace

CatalogueEditor::CatalogueEditor(ConcentratorCount concentratorCount, QWidget *parent)
    : QWidget(parent)
    , m_concentratorCount(std::move(concentratorCount))
{
    m_model.setEditable(true);
    createControls();
    connect(&CardReload::instance(), &CardReload::filesAccepted, this, [this](const QStringList &names) {
        const bool loaded = m_kind == CatalogueKind::Names ? m_namesPath.has_value() : m_cataloguePath.has_value();
        if (loaded && names.contains(kindFile(m_kind)))
            guarded([this] { loadCatalogue(m_kind); });
    });
}

CatalogueEditor::~CatalogueEditor() = default;

// The tree takes what the window grows by, the hints grow sideways only; the
// kind choice and "Сохранить" keep their size at the top left and bottom right.
void CatalogueEditor::createControls()
{
    auto *caption = new QLabel(QStringLiteral("&Выберите файл шаблона"));
    caption->setMinimumWidth(kCaptionWidth);
    m_catalogueKindChoice = new QComboBox;
    m_catalogueKindChoice->setObjectName(QStringLiteral("catalogueKindChoice"));
    m_catalogueKindChoice->addItems({QStringLiteral("ПГС"), QStringLiteral("Дискретные сигналы"), QStringLiteral("Названия")});
    m_catalogueKindChoice->setCurrentIndex(0);
    m_catalogueKindChoice->setFixedSize(kChoiceSize);
    onUserAction(m_catalogueKindChoice, &QComboBox::activated, this, [this] { switchKind(); });
    labelFor(caption, m_catalogueKindChoice);
    auto *choiceRow = new QHBoxLayout;
    choiceRow->setSpacing(0);
    choiceRow->addWidget(caption, 0, Qt::AlignVCenter);
    choiceRow->addWidget(m_catalogueKindChoice);
    choiceRow->addStretch();

    createTree();

    m_hintsText = new QPlainTextEdit;
    m_hintsText->setObjectName(QStringLiteral("hintsText"));
    m_hintsText->setAccessibleName(QStringLiteral("Подсказки"));
    m_hintsText->setReadOnly(true);
    m_hintsText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_hintsText->setFixedHeight(kHintsHeight);

    auto *saveButton = new QPushButton(QStringLiteral("Сохранить"));
    saveButton->setObjectName(QStringLiteral("saveCatalogueButton"));
    saveButton->setFixedSize(kSaveButtonSize);
    onUserAction(saveButton, &QPushButton::clicked, this, [this] { save(); });
    addSaveKey(saveButton);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(kMargins);
    page->setSpacing(0);
    page->addLayout(choiceRow);
    page->addSpacing(kChoiceToTree);
    // One of the two stands in the tree's place.
    page->addWidget(m_catalogueTree, 1);
    page->addWidget(createDamagedView(), 1);
    page->addSpacing(kTreeToHints);
    page->addWidget(m_hintsText);
    page->addSpacing(kHintsToButton);
    page->addWidget(saveButton, 0, Qt::AlignRight);

    createMenu();
}

void CatalogueEditor::createTree()
{
    m_catalogueTree = new QTreeView;
    m_catalogueTree->setObjectName(QStringLiteral("catalogueTree"));
    m_catalogueTree->setAccessibleName(QStringLiteral("Шаблон"));
    m_catalogueTree->setHeaderHidden(true);
    m_catalogueTree->setIndentation(kTreeIndent);
    m_catalogueTree->setModel(&m_model);
    m_catalogueTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_catalogueTree->setItemDelegate(new NameCutDelegate(kMaxNameLength, this, [this](const QPersistentModelIndex &node) {
        guarded([&] { cutName(node); });
    }, m_catalogueTree));
    m_catalogueTree->installEventFilter(this);
    // A selected name longer than the telephone shows is cut at once.
    onUserAction(m_catalogueTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                 [this] { cutName(selectedNode()); });
}

// What stands in the tree's place while the catalogue file is damaged: the
// fault, what to do, and the way to a new catalogue.
QWidget *CatalogueEditor::createDamagedView()
{
    m_damagedView = new QWidget;
    m_damagedView->hide();
    m_damagedView->setObjectName(QStringLiteral("damagedCatalogueView"));
    m_damageText = new QLabel;
    m_damageText->setObjectName(QStringLiteral("damagedCatalogueText"));
    m_damageText->setWordWrap(true);
    m_damageText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_damageText->setStyleSheet(QStringLiteral("color: #b00000"));
    m_newCatalogueButton = new QPushButton(QStringLiteral("Начать новый каталог"));
    m_newCatalogueButton->setObjectName(QStringLiteral("newCatalogueButton"));
    m_newCatalogueButton->setFixedSize(kSaveButtonSize);
    onUserAction(m_newCatalogueButton, &QPushButton::clicked, this, [this] { startNewCatalogue(); });
    auto *layout = new QVBoxLayout(m_damagedView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_damageText);
    layout->addWidget(m_newCatalogueButton);
    layout->addStretch();
    return m_damagedView;
}

void CatalogueEditor::createMenu()
{
    m_catalogueMenu = new QMenu(m_catalogueTree);
    m_catalogueMenu->setObjectName(QStringLiteral("catalogueMenu"));
    auto addItem = [this](const QString &name, const QString &text, void (CatalogueEditor::*handler)()) {
        QAction *item = m_catalogueMenu->addAction(text);
        item->setObjectName(name);
        onUserAction(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return item;
    };
    m_addGroupAction = addItem(QStringLiteral("addGroupAction"), QStringLiteral("Добавить группу"), &CatalogueEditor::addGroup);
    m_addChildAction = addItem(QStringLiteral("addChildAction"), QStringLiteral("Добавить элемент"), &CatalogueEditor::addElement);
    m_deleteNodeAction = addItem(QStringLiteral("deleteNodeAction"), QStringLiteral("Удалить"), &CatalogueEditor::deleteSelected);
    m_catalogueTree->setContextMenuPolicy(Qt::CustomContextMenu);
    onUserAction(m_catalogueTree, &QWidget::customContextMenuRequested, this,
                 [this](const QPoint &at) { m_catalogueMenu->popup(m_catalogueTree->viewport()->mapToGlobal(at)); });
}

bool CatalogueEditor::hasUnsavedEdits() const
{
    return !sameNames(m_model.tree(), m_loadedTree, kMaxNameLength);
}

bool CatalogueEditor::confirmLeave()
{
    if (!hasUnsavedEdits())
        return true;
    return confirmUnsavedEdits(
        QStringLiteral("Изменения в файле «%1» не сохранены. Сохранить?").arg(kindFile(m_kind)),
        [this] { return save(); },
        [this] { m_model.load([this](CatalogueTree &tree) { tree = m_loadedTree; }); });
}

// The user picked a kind: edits of the catalogue shown are saved or dropped
// first, or the choice goes back to its kind.
void CatalogueEditor::switchKind()
{
    if (!confirmLeave()) {
        const QSignalBlocker blocker(m_catalogueKindChoice);
        m_catalogueKindChoice->setCurrentIndex(int(m_kind));
        return;
    }
    reload();
}

void CatalogueEditor::reload()
{
    m_kind = CatalogueKind(m_catalogueKindChoice->currentIndex());
    m_hintsText->clear();
    m_cataloguePath.reset();
    m_model.clearSortOrder();
    const bool concentrators = m_concentratorCount() > 0;
    // Discrete-signal groups are fixed, names are one flat list, and with
    // concentrators configured nothing may be removed.
    m_addGroupAction->setEnabled(m_kind != CatalogueKind::Discrete);
    m_addChildAction->setEnabled(m_kind != CatalogueKind::Names);
    m_deleteNodeAction->setEnabled(!concentrators);
    if (concentrators)
        Dialogs::instance().message(concentratorsWarning(), Dialogs::Icon::Warning);
    addHints(m_kind, concentrators);
    loadCatalogue(m_kind);
}

void CatalogueEditor::addHints(CatalogueKind kind, bool concentrators)
{
    using namespace CatalogueTexts;
    const QString names = kNames.arg(kMaxNameLength);
    QStringList lines;
    switch (kind) {
    case CatalogueKind::Pgs:
        lines << kPgsGroups << kElements << names;
        if (!concentrators)
            lines << kPgsSorting;
        lines << kNaWav << kVyWav;
        break;
    case CatalogueKind::Discrete:
        lines << kDiscreteGroups << kElements << names;
        if (!concentrators)
            lines << kDiscreteSorting;
        break;
    case CatalogueKind::Names:
        lines << names;
        if (!concentrators)
            lines << kNamesSorting;
        break;
    }
    for (const QString &line : lines)
        m_hintsText->appendPlainText(line);
}

// A file that is missing loads as an empty catalogue, as it always has; one
// that is there but stops part way is damaged, and none of it is shown.
void CatalogueEditor::loadCatalogue(CatalogueKind kind)
{
    // What shows after the load, even one that failed, is what edits depart from.
    const auto loaded = qScopeGuard([this] { m_loadedTree = m_model.tree(); });
    m_startedNew = false;
    showDamage(QString());
    const QString path = cardFilePath(kindFile(kind));
    try {
        if (kind == CatalogueKind::Names) {
            m_namesPath = path;
            m_model.load([&path](CatalogueTree &tree) { NamesFile::read(path, &tree); });
            return;
        }
        m_cataloguePath = QString(); // a save fails until the file has read whole
        m_model.load([&path](CatalogueTree &tree) { CatalogueFile::read(path, tree); });
        m_cataloguePath = path;
    } catch (const CardError &error) {
        if (fileExists(path)) {
            m_model.load([](CatalogueTree &tree) { tree.clear(); });
            showDamage(error.message());
        }
        throw;
    }
}

void CatalogueEditor::showDamage(const QString &error)
{
    m_damaged = !error.isEmpty();
    m_damageText->setText(m_damaged ? error + u'\n' + damageAdvice() : QString());
    m_newCatalogueButton->setVisible(m_kind != CatalogueKind::Discrete);
    m_catalogueTree->setVisible(!m_damaged);
    m_damagedView->setVisible(m_damaged);
}

QString CatalogueEditor::damageAdvice() const
{
    return (m_kind == CatalogueKind::Discrete ? kDamagedFixedGroups : kDamaged).arg(kindFile(m_kind));
}

// An empty tree in the damaged file's place; the file is replaced only by "Сохранить".
void CatalogueEditor::startNewCatalogue()
{
    m_model.load([](CatalogueTree &tree) { tree.clear(); });
    m_loadedTree = m_model.tree();
    showDamage(QString());
    m_startedNew = true;
    m_catalogueTree->setFocus();
}

bool CatalogueEditor::save()
{
    if (m_damaged)
        throw CardError(damageAdvice());
    const bool sorting = m_concentratorCount() == 0;
    if (sorting && !confirmFirstGroup())
        return false;
    if (!confirmShortening())
        return false;
    cutAllNames();
    m_model.clearSortOrder();
    if (sorting)
        m_model.sortBy([this](const CatalogueNode &a, const CatalogueNode &b, bool groupLevel) {
            return compareNodes(a, b, groupLevel);
        });
    const bool names = m_kind == CatalogueKind::Names;
    std::optional<QString> target = names ? m_namesPath : m_cataloguePath;
    if (!target)
        return false; // no catalogue was loaded: nothing was saved, so nothing to announce
    if (!names && m_startedNew)
        target = cardFilePath(kindFile(m_kind));
    replaceFile(*target, names ? NamesFile::toBytes(m_model.tree()) : CatalogueFile::toBytes(m_model.tree()));
    m_loadedTree = m_model.tree();
    confirmSaved();
    return true;
}

// Calls to the first PGS group play NA.WAV: a sort that would put another
// group first asks before it happens. True to go on.
bool CatalogueEditor::confirmFirstGroup() const
{
    if (m_kind != CatalogueKind::Pgs)
        return true;
    const QVector<CatalogueGroup> &groups = m_model.tree().groups();
    const auto first = std::min_element(groups.begin(), groups.end(),
                                        [this](const CatalogueGroup &a, const CatalogueGroup &b) {
                                            return compareNodes(a.node, b.node, true) < 0;
                                        });
    if (first == groups.begin())
        return true;
    return Dialogs::instance().message(QStringLiteral("После сортировки первой станет группа «%1». %2. Сохранить?")
                                           .arg(first->node.text, CatalogueTexts::kNaWav),
                                       Dialogs::Icon::Question, Dialogs::Buttons::OkCancel);
}

// Names written by other tools may be longer than the telephone shows: the
// tree shows their beginnings, and the save writes only those. Before that,
// the user sees which names will be shorter on the card. True to go on.
bool CatalogueEditor::confirmShortening() const
{
    QSet<QString> saved; // what the save writes
    const CatalogueTree &tree = m_model.tree();
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref))
        saved.insert(tree.text(ref).left(kMaxNameLength));
    QStringList lines;
    for (const CatalogueTree *names : {&m_loadedTree, &tree}) {
        for (NodeRef ref = names->first(); ref.isValid(); ref = names->next(ref)) {
            const QString text = names->text(ref);
            const QString cut = text.left(kMaxNameLength);
            const QString line = QStringLiteral("«%1» → «%2»").arg(text, cut);
            if (text.size() > kMaxNameLength && saved.contains(cut) && !lines.contains(line))
                lines << line;
        }
    }
    if (lines.isEmpty())
        return true;
    return Dialogs::instance().message(QStringLiteral("Названия длиннее %1 символов будут сокращены:\r\n%2\r\nСохранить?")
                                           .arg(kMaxNameLength)
                                           .arg(lines.join(QStringLiteral("\r\n"))),
                                       Dialogs::Icon::Question, Dialogs::Buttons::OkCancel);
}

// A node whose name changes may move in a sorted tree: the walk starts
// again after each cut.
void CatalogueEditor::cutAllNames()
{
    const CatalogueTree &tree = m_model.tree();
    const auto overLong = [&tree] {
        for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
            if (tree.text(ref).size() > kMaxNameLength)
                return ref;
        }
        return NodeRef();
    };
    for (NodeRef ref = overLong(); ref.isValid(); ref = overLong())
        m_model.setText(ref, tree.text(ref).left(kMaxNameLength));
}

// The saved order: ordinal by text; the groups of "Дискретные сигналы" keep theirs.
int CatalogueEditor::compareNodes(const CatalogueNode &a, const CatalogueNode &b, bool groupLevel) const
{
    if (groupLevel && m_kind == CatalogueKind::Discrete)
        return 0;
    return ordinalCompare(a.text, b.text);
}

QModelIndex CatalogueEditor::selectedNode() const
{
    const QModelIndexList selected = m_catalogueTree->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.constFirst();
}

void CatalogueEditor::addGroup()
{
    if (!m_addGroupAction->isEnabled())
        return;
    if (m_kind == CatalogueKind::Pgs && m_model.tree().groupCount() >= CatalogueFile::kMaxGroups) {
        Dialogs::instance().message(QStringLiteral("Число групп не более 8"), Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!Dialogs::instance().askText(QStringLiteral("Новая группа"), QStringLiteral("Имя"), name, kMaxNameLength))
        return;
    m_model.appendGroup(name);
}

// To the end of the selected group, or of the selected element's group.
void CatalogueEditor::addElement()
{
    const QModelIndex selected = selectedNode();
    if (!m_addChildAction->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = m_model.refFor(selected);
    const int limit = CatalogueFile::maxElements(ref.group);
    if (m_model.tree().elementCount(ref.group) >= limit) {
        Dialogs::instance().message(QStringLiteral("Число элементов в группе не более %1").arg(limit),
                                    Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!Dialogs::instance().askText(QStringLiteral("Новый элемент "), QStringLiteral("Имя"), name, kMaxNameLength))
        return;
    m_model.appendElement(ref.group, name);
    if (ref.isGroup())
        m_catalogueTree->expandRecursively(m_model.indexFor(ref));
}

void CatalogueEditor::deleteSelected()
{
    const QModelIndex selected = selectedNode();
    if (!m_deleteNodeAction->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = m_model.refFor(selected);
    if (m_kind == CatalogueKind::Discrete && m_model.tree().hasChildren(ref)) {
        Dialogs::instance().message(QStringLiteral("Удаление группы запрещено"), Dialogs::Icon::Error);
        return;
    }
    m_model.removeNode(ref);
}

// Delete removes the selected node; Insert adds an element beside a selected
// element and a group otherwise.
bool CatalogueEditor::editByKey(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    if (key.key() == Qt::Key_Insert) {
        const QModelIndex selected = selectedNode();
        if (selected.isValid() && !m_model.refFor(selected).isGroup())
            addElement();
        else
            addGroup();
        return true;
    }
    return false;
}

void CatalogueEditor::cutName(const QModelIndex &index)
{
    const NodeRef ref = m_model.refFor(index);
    if (ref.isValid() && m_model.tree().text(ref).size() > kMaxNameLength)
        m_model.setText(ref, m_model.tree().text(ref).left(kMaxNameLength));
}

bool CatalogueEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_catalogueTree && event->type() == QEvent::KeyPress) {
        bool handled = false;
        guarded([&] { handled = editByKey(static_cast<const QKeyEvent &>(*event)); });
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}
