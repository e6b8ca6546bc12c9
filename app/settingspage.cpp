/*
 * Fills two tabs handed in by the caller, one for general settings and one for editing the card's
 * catalogue files, and moves their data between controls and card. reload() reads the general
 * settings once and the chosen catalogue on every call, into the tree held by m_model; the user
 * edits that tree in place and a save writes it back. A snapshot of what is shown is taken after a
 * load and after a save, and unsaved edits are found by comparing with it, not by flags. The
 * catalogue on screen is identified by kind(), because the combo box may already stand on another
 * kind while the user is asked about edits. Handlers run inside guarded, which reports their
 * errors.
 */
#include "settingspage.h"

#include "anchors.h"
#include "cardcheckdialog.h"
#include "cardfiles.h"
#include "carddir.h"
#include "dialogs.h"
#include "errorreport.h"
#include "intconv.h"
#include "namecutdelegate.h"
#include "unsavededits.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeView>

#include <algorithm>

namespace {

// Client area of "Общие настройки" and "Служебные файлы" at the window's design size.
constexpr QSize kTabDesignSize(844, 529);
constexpr int kTreeIndent = 19;

const QString kSaved = QStringLiteral("Сохранено");
// Serves both the hints and the question in confirmFirstGroup, whose format adds the full stop, so
// the text ends without one.
const QString kNaWavHint = QStringLiteral("Для первой группы при вызове воспроизводится файл NA.WAV (\"Начальник\")");

// The catalogue file of each kind, in the order of m_catalogueKindChoice.
const QString &kindFile(CatalogueKind kind)
{
    // Names leaves the switch to reach the final return, which also gives any value outside the
    // three kinds a file.
    switch (kind) {
    case CatalogueKind::Pgs:
        return kPgsFile;
    case CatalogueKind::Discrete:
        return kDiscreteFile;
    case CatalogueKind::Names:
        break;
    }
    return kNamesFile;
}

// The same groups and elements, texts compared by their first `limit` characters.
bool sameNames(const TemplateTree &a, const TemplateTree &b, int limit)
{
    // Text past the limit is ignored because cutName shortens a long name as soon as it is
    // selected; compared in full, merely selecting it would count as an edit. With a limit of 5,
    // "abcdefg" and "abcde" are the same.
    const auto same = [limit](const TemplateNode &x, const TemplateNode &y) {
        return x.text.left(limit) == y.text.left(limit);
    };
    // Both ends are passed for both trees, so differing counts give false instead of reading past
    // the shorter one. Order matters too: the same groups in another order are a difference.
    return std::equal(a.groups().begin(), a.groups().end(), b.groups().begin(), b.groups().end(),
                      [&](const TemplateGroup &x, const TemplateGroup &y) {
                          return same(x.node, y.node)
                                 && std::equal(x.elements.begin(), x.elements.end(), y.elements.begin(),
                                               y.elements.end(), same);
                      });
}

QString concentratorsWarning()
{
    return QStringList{
        QStringLiteral("Обнаржены настроенные концентраторы."),
        QStringLiteral("Удаление элементов из шаблонов запрещено!"),
        QStringLiteral("Разрещено добавление или изменение наименований."),
        QStringLiteral("Изменение используемого наименования шаблона отразится во всех концентраторах."),
    }.join(QStringLiteral("\r\n"));
}

// Ordinal order of UTF-16 code units, the shorter text first when one begins the other.
int ordinalCompare(const QString &a, const QString &b)
{
    // Only the sign is kept: a difference of -7 becomes 0 - 1 = -1. By code unit, "Я" (U+042F)
    // comes before "а" (U+0430), and "Ё" (U+0401) comes before "А" (U+0410).
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

QLabel *addLabel(Anchors &anchors, QWidget *tab, QPoint at, const QString &text)
{
    auto *label = new QLabel(text, tab);
    // Callers give only the position; the size is whatever the text needs in the current font.
    anchors.place(label, QRect(at, label->sizeHint()));
    return label;
}

QComboBox *addChoice(Anchors &anchors, QWidget *tab, const QString &name, QRect at, const QStringList &items)
{
    auto *combo = new QComboBox(tab);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    anchors.place(combo, at);
    return combo;
}

QPushButton *addSaveButton(Anchors &anchors, QWidget *tab, const QString &name, QRect at, Anchors::Edges edges)
{
    auto *button = new QPushButton(QStringLiteral("Сохранить"), tab);
    button->setObjectName(name);
    anchors.place(button, at, edges);
    return button;
}

} // namespace

// Only builds the controls; no card file is read until the first reload().
SettingsPage::SettingsPage(QWidget *generalTab, QWidget *catalogueTab, ConcentratorCount concentratorCount, QObject *parent)
    : QObject(parent)
    , m_concentratorCount(std::move(concentratorCount))
{
    m_model.setEditable(true);
    createGeneralControls(generalTab);
    createCatalogueControls(catalogueTab);
}

// Defined here because destroying the unique_ptr members needs the complete types of the files
// they hold.
SettingsPage::~SettingsPage() = default;

void SettingsPage::createGeneralControls(QWidget *generalTab)
{
    auto *anchors = new Anchors(generalTab, kTabDesignSize);
    addLabel(*anchors, generalTab, QPoint(16, 56), QStringLiteral("Чувствительность"));
    // This setting is stored as the number in the entry's text, so loading looks the text up and
    // saving parses it; the entries must stay plain integers.
    m_sensitivityChoice = addChoice(*anchors, generalTab, QStringLiteral("sensitivityChoice"), QRect(312, 53, 145, 22),
                            {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    addLabel(*anchors, generalTab, QPoint(16, 96), QStringLiteral("Информировать о переходе сигнала в Норму"));
    // Here the position carries the value, index + 1: "Да" is stored as 1 and "Нет" as 2.
    // Reordering the entries would change the meaning of settings already saved.
    m_returnToNormalChoice = addChoice(*anchors, generalTab, QStringLiteral("returnToNormalChoice"), QRect(312, 96, 145, 22),
                         {QStringLiteral("Да"), QStringLiteral("Нет")});
    QPushButton *saveGeneralButton = addSaveButton(*anchors, generalTab, QStringLiteral("saveGeneralButton"),
                                               QRect(725, 479, 107, 25), Anchors::Right | Anchors::Bottom);
    connect(saveGeneralButton, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveGlobalClick(); }); });
    auto *checkCardButton = new QPushButton(QStringLiteral("Проверить карту"), generalTab);
    checkCardButton->setObjectName(QStringLiteral("checkCardButton"));
    anchors->place(checkCardButton, QRect(16, 479, 145, 25), Anchors::Left | Anchors::Bottom);
    connect(checkCardButton, &QPushButton::clicked, this, [generalTab] { guarded([generalTab] { showCardCheck(generalTab); }); });
}

void SettingsPage::createCatalogueControls(QWidget *catalogueTab)
{
    auto *anchors = new Anchors(catalogueTab, kTabDesignSize);
    addLabel(*anchors, catalogueTab, QPoint(24, 24), QStringLiteral("Выберите файл шаблона"));
    m_catalogueKindChoice = addChoice(*anchors, catalogueTab, QStringLiteral("catalogueKindChoice"), QRect(200, 24, 169, 22),
                            {QStringLiteral("ПГС"), QStringLiteral("Дискретные сигналы"), QStringLiteral("Названия")});
    // activated is sent for the user's choices and not for setCurrentIndex, so code can move the
    // combo box without starting a load. It is also sent when the same entry is picked again,
    // which then reads that catalogue anew.
    connect(m_catalogueKindChoice, &QComboBox::activated, this, [this] { guarded([this] { kindChosen(); }); });

    m_catalogueTree = new QTreeView(catalogueTab);
    m_catalogueTree->setObjectName(QStringLiteral("catalogueTree"));
    m_catalogueTree->setHeaderHidden(true);
    m_catalogueTree->setIndentation(kTreeIndent);
    m_catalogueTree->setModel(&m_model);
    m_catalogueTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The delegate is given the same cutName that a selection change runs, so the length rule is
    // applied in one place.
    m_catalogueTree->setItemDelegate(new NameCutDelegate(kMaxNameLength, this, [this](const QPersistentModelIndex &node) {
        guarded([&] { cutName(node); });
    }, m_catalogueTree));
    m_catalogueTree->installEventFilter(this);
    anchors->place(m_catalogueTree, QRect(24, 64, 808, 294), Anchors::kAll);
    // Must follow setModel above, which creates this selection model; setting a model again would
    // replace it and leave the connection on the old one.
    connect(m_catalogueTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { guarded([this] { tv1Change(); }); });

    m_hintsText = new QPlainTextEdit(catalogueTab);
    m_hintsText->setObjectName(QStringLiteral("hintsText"));
    m_hintsText->setReadOnly(true);
    m_hintsText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    anchors->place(m_hintsText, QRect(24, 364, 808, 100), Anchors::Left | Anchors::Right | Anchors::Bottom);

    QPushButton *saveCatalogueButton = addSaveButton(*anchors, catalogueTab, QStringLiteral("saveCatalogueButton"),
                                                 QRect(608, 479, 224, 25),
                                                 Anchors::Left | Anchors::Right | Anchors::Bottom);
    connect(saveCatalogueButton, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveSpecFileClick(); }); });

    m_catalogueMenu = new QMenu(m_catalogueTree);
    m_catalogueMenu->setObjectName(QStringLiteral("catalogueMenu"));
    // Taking the handler as a member pointer lets the entries share one guarded connection. The
    // actions are kept because catalogueKindChanged enables and disables them, and the handlers
    // check that state.
    auto addItem = [this](const QString &name, const QString &text, void (SettingsPage::*handler)()) {
        QAction *item = m_catalogueMenu->addAction(text);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return item;
    };
    m_addGroupAction = addItem(QStringLiteral("addGroupAction"), QStringLiteral("Добавить группу"), &SettingsPage::mniAddGroupClick);
    m_addChildAction = addItem(QStringLiteral("addChildAction"), QStringLiteral("Добавить элемент"), &SettingsPage::mniAddChildClick);
    m_deleteNodeAction = addItem(QStringLiteral("deleteNodeAction"), QStringLiteral("Удалить"), &SettingsPage::mniDelClick);
    m_catalogueTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport and not from the tree itself.
    connect(m_catalogueTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_catalogueMenu->popup(m_catalogueTree->viewport()->mapToGlobal(at)); });
}

void SettingsPage::reload()
{
    // The general settings are read on the first call only, so choices not yet saved survive later
    // calls. The catalogue is read again every time and replaces the tree without asking; a caller
    // that must keep edits runs confirmLeaveCatalogue first.
    if (!m_generalSettings) {
        // Kept even when the load fails: "Сохранить" then writes the values shown.
        m_generalSettings = std::make_unique<GeneralSettings>();
        guarded([this] { loadGeneralSettings(); }); // reported; the catalogue shows all the same
        // Taken after guarded returns, whether or not the load succeeded, so the choices then on
        // screen are what later edits are measured against.
        m_loadedGeneral = generalChoice();
    }
    catalogueKindChanged();
}

void SettingsPage::loadGeneralSettings()
{
    m_generalSettings->loadFromFile(cardFilePath(kGlobalFile));
    // A number not among the entries, such as 7, is not found; findText gives -1 and the box shows
    // no choice.
    m_sensitivityChoice->setCurrentIndex(m_sensitivityChoice->findText(QString::number(m_generalSettings->sensitivity())));
    const int norma = m_generalSettings->returnToNormal() - 1;
    // The stored value counts from 1: 1 gives index 0 and 2 gives index 1, while 0 or 3 falls
    // outside the two entries and leaves the box without a choice.
    m_returnToNormalChoice->setCurrentIndex(norma >= 0 && norma < m_returnToNormalChoice->count() ? norma : -1);
}

std::pair<int, int> SettingsPage::generalChoice() const
{
    return {m_sensitivityChoice->currentIndex(), m_returnToNormalChoice->currentIndex()};
}

bool SettingsPage::hasUnsavedGeneral() const
{
    // Before the first reload() there is no snapshot to compare with, so nothing counts as
    // unsaved.
    return m_generalSettings && generalChoice() != m_loadedGeneral;
}

bool SettingsPage::hasUnsavedCatalogue() const
{
    // Compares content, so an edit undone by hand, such as a group added and then deleted, leaves
    // nothing to save.
    return !sameNames(m_model.tree(), m_loadedTree, kMaxNameLength);
}

bool SettingsPage::confirmLeaveGeneral()
{
    if (!hasUnsavedGeneral())
        return true;
    // Hands over two ways out: save, whose result tells whether it worked, and drop, which puts
    // back the remembered indexes without reading the file.
    return confirmUnsavedEdits(QStringLiteral("Общие настройки не сохранены. Сохранить?"),
                               [this] { return btnSaveGlobalClick(); },
                               [this] {
                                   m_sensitivityChoice->setCurrentIndex(m_loadedGeneral.first);
                                   m_returnToNormalChoice->setCurrentIndex(m_loadedGeneral.second);
                               });
}

bool SettingsPage::confirmLeaveCatalogue()
{
    if (!hasUnsavedCatalogue())
        return true;
    // Both the file name and the save go by kind(), not by the combo box, which has already moved
    // when kindChosen calls this. Dropping copies the snapshot back into the model, so it needs no
    // access to the card.
    return confirmUnsavedEdits(
        QStringLiteral("Изменения в файле «%1» не сохранены. Сохранить?").arg(kindFile(kind())),
        [this] { return btnSaveSpecFileClick(); },
        [this] { m_model.load([this](TemplateTree &tree) { tree = m_loadedTree; }); });
}

bool SettingsPage::btnSaveGlobalClick()
{
    // Nothing to write into before the first reload().
    if (!m_generalSettings)
        return false;
    m_generalSettings->setSensitivity(strToInt(m_sensitivityChoice->currentText()));
    m_generalSettings->setReturnToNormal(m_returnToNormalChoice->currentIndex() + 1);
    m_generalSettings->saveFile();
    // Reached only when saveFile has not thrown; after a failed write the choices still count as
    // unsaved.
    m_loadedGeneral = generalChoice();
    return true;
}

// The user picked a kind: edits of the catalogue shown are saved or dropped
// first, or the choice goes back to its kind.
void SettingsPage::kindChosen()
{
    if (!confirmLeaveCatalogue()) {
        // Keeps this step back from being signalled as another change of the combo box.
        const QSignalBlocker blocker(m_catalogueKindChoice);
        m_catalogueKindChoice->setCurrentIndex(int(kind()));
        return;
    }
    catalogueKindChanged();
}

void SettingsPage::catalogueKindChanged()
{
    // The cast ties the enumerators to the order of the combo box entries: 0 is PGS, 1 discrete
    // signals, 2 names. It comes first because the comparison, the file choice and the menu
    // handlers all depend on kind().
    m_kind = CatalogueKind(m_catalogueKindChoice->currentIndex());
    m_hintsText->clear();
    // Stays empty for names; loadCatalogue creates a new one for the two template kinds.
    // m_namesFile, once created, is kept and reused.
    m_templateFile.reset();
    m_model.clearSortOrder();
    // Asked again at every load, since the number can change while the program runs.
    const bool concentrators = m_concentratorCount() > 0;
    const CatalogueKind shown = kind();
    // Discrete-signal groups are fixed, names are one flat list, and with
    // concentrators configured nothing may be removed.
    m_addGroupAction->setEnabled(shown != CatalogueKind::Discrete);
    m_addChildAction->setEnabled(shown != CatalogueKind::Names);
    m_deleteNodeAction->setEnabled(!concentrators);
    // Comes up at every reload and change of kind while concentrators are configured, before the
    // catalogue is read.
    if (concentrators)
        Dialogs::instance().message(concentratorsWarning(), Dialogs::Icon::Warning);
    addHints(shown, concentrators);
    loadCatalogue(shown);
}

void SettingsPage::addHints(CatalogueKind kind, bool concentrators)
{
    const QString names = QStringLiteral("Названия - max %1 символов").arg(kMaxNameLength);
    const QString elements = QStringLiteral("Число элементов в группе - max 31");
    QStringList lines;
    switch (kind) {
    case CatalogueKind::Pgs:
        lines << QStringLiteral("Число групп - max 8.") << elements << names;
        // The hints on sorting appear under the same condition that makes btnSaveSpecFileClick
        // sort, so the two must change together.
        if (!concentrators)
            lines << QStringLiteral("Сортивка групп и элементов - после сохранения");
        lines << kNaWavHint
              << QStringLiteral("Для остальных групп при вызове воспроизводится файл VY.WAV (\"Вызов\")");
        break;
    case CatalogueKind::Discrete:
        lines << QStringLiteral("Удаление групп запрещено. Порядок групп - не изменяем") << elements << names;
        // Names elements only, because tv1Compare treats discrete-signal groups as equal.
        if (!concentrators)
            lines << QStringLiteral("Сортивка элементов - после сохранения");
        break;
    case CatalogueKind::Names:
        lines << names;
        if (!concentrators)
            lines << QStringLiteral("Сортивка - после сохранения");
        break;
    }
    for (const QString &line : lines)
        m_hintsText->appendPlainText(line);
}

void SettingsPage::loadCatalogue(CatalogueKind kind)
{
    // What shows after the load, even one that failed, is what edits depart from.
    const auto loaded = qScopeGuard([this] { m_loadedTree = m_model.tree(); });
    if (kind == CatalogueKind::Names) {
        if (!m_namesFile)
            m_namesFile = std::make_unique<NamesFile>();
        m_model.load([this](TemplateTree &tree) { m_namesFile->loadFromFile(cardFilePath(kNamesFile), &tree); });
        return;
    }
    m_templateFile = std::make_unique<TemplateFile>();
    const QString path = cardFilePath(kindFile(kind));
    m_model.load([this, &path](TemplateTree &tree) { m_templateFile->loadFromFile(path, tree); });
}

bool SettingsPage::btnSaveSpecFileClick()
{
    // The tree is sorted only while no concentrator is configured; otherwise it is written in the
    // order shown.
    const bool sorting = m_concentratorCount() == 0;
    // Asked before anything is touched: a refusal leaves the tree unsorted and unsaved, and the
    // false tells a caller about to leave that the edits are still there.
    if (sorting && !confirmFirstGroup())
        return false;
    m_model.clearSortOrder();
    if (sorting)
        m_model.sortBy([this](const TemplateNode &a, const TemplateNode &b, bool groupLevel) {
            return tv1Compare(a, b, groupLevel);
        });
    if (kind() == CatalogueKind::Names && m_namesFile)
        m_namesFile->saveFile(m_model.tree());
    else if (kind() != CatalogueKind::Names && m_templateFile)
        m_templateFile->saveFile(m_model.tree());
    else
        return false; // no catalogue was loaded: nothing was saved, so nothing to announce
    // Taken after the sort, so the new order does not count as an edit. If saveFile throws, this
    // is skipped and the edits stay unsaved.
    m_loadedTree = m_model.tree();
    Dialogs::instance().message(kSaved, Dialogs::Icon::Information);
    return true;
}

// Calls to the first PGS group play NA.WAV: a sort that would put another
// group first asks before it happens. True to go on.
bool SettingsPage::confirmFirstGroup() const
{
    if (kind() != CatalogueKind::Pgs)
        return true;
    const QVector<TemplateGroup> &groups = m_model.tree().groups();
    // Finds the group the sort would put first, using the comparison of the sort itself. For "Б",
    // "А", "В" it is "А", so the user is asked; for "А", "Б" the first group stays first and no
    // question comes.
    const auto first = std::min_element(groups.begin(), groups.end(),
                                        [this](const TemplateGroup &a, const TemplateGroup &b) {
                                            return tv1Compare(a.node, b.node, true) < 0;
                                        });
    // Also true for an empty catalogue, where the search returns the end, equal to the beginning.
    // Among equal names the earliest is found, so a tie with the first group asks nothing.
    if (first == groups.begin())
        return true;
    return Dialogs::instance().message(QStringLiteral("После сортировки первой станет группа «%1». %2. Сохранить?")
                                           .arg(first->node.text, kNaWavHint),
                                       Dialogs::Icon::Question, Dialogs::Buttons::OkCancel);
}

int SettingsPage::tv1Compare(const TemplateNode &a, const TemplateNode &b, bool groupLevel) const
{
    // Equal for every pair, so that sorting leaves these groups in their fixed order; this relies
    // on the sort behind sortBy being stable.
    if (groupLevel && kind() == CatalogueKind::Discrete)
        return 0;
    return ordinalCompare(a.text, b.text);
}

QModelIndex SettingsPage::selectedNode() const
{
    const QModelIndexList selected = m_catalogueTree->selectionModel()->selectedIndexes();
    // With nothing selected the index is invalid, which callers must allow for.
    return selected.isEmpty() ? QModelIndex() : selected.constFirst();
}

void SettingsPage::mniAddGroupClick()
{
    // The Insert key calls this directly, past the menu, so the disabled state has to be checked
    // here as well.
    if (!m_addGroupAction->isEnabled())
        return;
    // Only PGS has a limit on groups. In the names catalogue each name is itself a group without
    // elements, so this handler adds names too.
    if (kind() == CatalogueKind::Pgs && m_model.tree().groupCount() >= TemplateFile::kMaxGroups) {
        Dialogs::instance().message(QStringLiteral("Число групп не более 8"), Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!Dialogs::instance().inputQuery(QStringLiteral("Новая группа"), QStringLiteral("Имя"), name))
        return;
    m_model.appendGroup(name);
}

void SettingsPage::mniAddChildClick()
{
    const QModelIndex selected = selectedNode();
    if (!m_addChildAction->isEnabled() || !selected.isValid())
        return;
    // The reference of an element carries its group as well, so with an element selected the new
    // one joins the same group.
    const NodeRef ref = m_model.refFor(selected);
    const int limit = TemplateFile::maxElements(ref.group);
    // Checked before adding, hence >=: with a limit of 31, a group of 30 takes one more and a
    // group of 31 is refused.
    if (m_model.tree().elementCount(ref.group) >= limit) {
        Dialogs::instance().message(QStringLiteral("Число элементов в группе не более %1").arg(limit),
                                    Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!Dialogs::instance().inputQuery(QStringLiteral("Новый элемент "), QStringLiteral("Имя"), name))
        return;
    m_model.appendElement(ref.group, name);
    // Opens the group so the new element can be seen. The index is looked up anew because a plain
    // QModelIndex must not be relied on after the model has changed.
    if (ref.isGroup())
        m_catalogueTree->expandRecursively(m_model.indexFor(ref));
}

void SettingsPage::mniDelClick()
{
    const QModelIndex selected = selectedNode();
    // Also guards the Delete key, which reaches this without the menu; the action is disabled
    // while concentrators are configured.
    if (!m_deleteNodeAction->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = m_model.refFor(selected);
    // A node with children is a group that still has elements.
    if (kind() == CatalogueKind::Discrete && m_model.tree().hasChildren(ref)) {
        Dialogs::instance().message(QStringLiteral("Удаление группы запрещено"), Dialogs::Icon::Error);
        return;
    }
    m_model.removeNode(ref);
}

bool SettingsPage::tv1KeyDown(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Delete) {
        mniDelClick();
        // The key counts as handled even if nothing was deleted, so the tree does not act on it as
        // well.
        return true;
    }
    if (key.key() == Qt::Key_Insert) {
        // Insert adds beside the selection: another element when an element is selected, otherwise
        // a group. On a discrete-signal group it therefore does nothing, as adding groups is
        // disabled there.
        const QModelIndex selected = selectedNode();
        if (selected.isValid() && !m_model.refFor(selected).isGroup())
            mniAddChildClick();
        else
            mniAddGroupClick();
        return true;
    }
    return false;
}

void SettingsPage::tv1Change()
{
    // A name loaded from the card with too many characters is thus shortened when it is selected,
    // not at loading.
    cutName(selectedNode());
}

void SettingsPage::cutName(const QModelIndex &index)
{
    // An invalid index, as when the selection is cleared, ends here without a change. The text is
    // set only when it is too long, so ordinary selections do not alter the model.
    const NodeRef ref = m_model.refFor(index);
    if (ref.isValid() && m_model.tree().text(ref).size() > kMaxNameLength)
        m_model.setText(ref, m_model.tree().text(ref).left(kMaxNameLength));
}

bool SettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_catalogueTree && event->type() == QEvent::KeyPress) {
        // Stays false if the handler throws, so after the error is reported the key goes on to the
        // tree.
        bool handled = false;
        guarded([&] { handled = tv1KeyDown(static_cast<const QKeyEvent &>(*event)); });
        return handled;
    }
    return QObject::eventFilter(watched, event);
}
