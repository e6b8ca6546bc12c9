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
const QString kNaWavHint = QStringLiteral("Для первой группы при вызове воспроизводится файл NA.WAV (\"Начальник\")");

// The catalogue file of each kind, in the order of cbbFileType.
const QString &kindFile(CatalogueKind kind)
{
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
    const auto same = [limit](const TemplateNode &x, const TemplateNode &y) {
        return x.text.left(limit) == y.text.left(limit);
    };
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
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

QLabel *addLabel(Anchors &anchors, QWidget *tab, QPoint at, const QString &text)
{
    auto *label = new QLabel(text, tab);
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

SettingsPage::SettingsPage(QWidget *ts5, QWidget *ts6, ConcentratorCount concentratorCount, QObject *parent)
    : QObject(parent)
    , m_concentratorCount(std::move(concentratorCount))
{
    m_model.setEditable(true);
    createGeneralControls(ts5);
    createCatalogueControls(ts6);
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::createGeneralControls(QWidget *ts5)
{
    auto *anchors = new Anchors(ts5, kTabDesignSize);
    addLabel(*anchors, ts5, QPoint(16, 56), QStringLiteral("Чувствительность"));
    cbbSensitiv = addChoice(*anchors, ts5, QStringLiteral("cbbSensitiv"), QRect(312, 53, 145, 22),
                            {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    addLabel(*anchors, ts5, QPoint(16, 96), QStringLiteral("Информировать о переходе сигнала в Норму"));
    cbbNorma = addChoice(*anchors, ts5, QStringLiteral("cbbNorma"), QRect(312, 96, 145, 22),
                         {QStringLiteral("Да"), QStringLiteral("Нет")});
    QPushButton *btnSaveGlobal = addSaveButton(*anchors, ts5, QStringLiteral("btnSaveGlobal"),
                                               QRect(725, 479, 107, 25), Anchors::Right | Anchors::Bottom);
    connect(btnSaveGlobal, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveGlobalClick(); }); });
    auto *btnCheckCard = new QPushButton(QStringLiteral("Проверить карту"), ts5);
    btnCheckCard->setObjectName(QStringLiteral("btnCheckCard"));
    anchors->place(btnCheckCard, QRect(16, 479, 145, 25), Anchors::Left | Anchors::Bottom);
    connect(btnCheckCard, &QPushButton::clicked, this, [ts5] { guarded([ts5] { showCardCheck(ts5); }); });
}

void SettingsPage::createCatalogueControls(QWidget *ts6)
{
    auto *anchors = new Anchors(ts6, kTabDesignSize);
    addLabel(*anchors, ts6, QPoint(24, 24), QStringLiteral("Выберите файл шаблона"));
    cbbFileType = addChoice(*anchors, ts6, QStringLiteral("cbbFileType"), QRect(200, 24, 169, 22),
                            {QStringLiteral("ПГС"), QStringLiteral("Дискретные сигналы"), QStringLiteral("Названия")});
    connect(cbbFileType, &QComboBox::activated, this, [this] { guarded([this] { kindChosen(); }); });

    tv1 = new QTreeView(ts6);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setIndentation(kTreeIndent);
    tv1->setModel(&m_model);
    tv1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tv1->setItemDelegate(new NameCutDelegate(kMaxNameLength, this, [this](const QPersistentModelIndex &node) {
        guarded([&] { cutName(node); });
    }, tv1));
    tv1->installEventFilter(this);
    anchors->place(tv1, QRect(24, 64, 808, 294), Anchors::kAll);
    connect(tv1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { guarded([this] { tv1Change(); }); });

    mmo1 = new QPlainTextEdit(ts6);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setReadOnly(true);
    mmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    anchors->place(mmo1, QRect(24, 364, 808, 100), Anchors::Left | Anchors::Right | Anchors::Bottom);

    QPushButton *btnSaveSpecFile = addSaveButton(*anchors, ts6, QStringLiteral("btnSaveSpecFile"),
                                                 QRect(608, 479, 224, 25),
                                                 Anchors::Left | Anchors::Right | Anchors::Bottom);
    connect(btnSaveSpecFile, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveSpecFileClick(); }); });

    pm2 = new QMenu(tv1);
    pm2->setObjectName(QStringLiteral("pm2"));
    auto addItem = [this](const QString &name, const QString &text, void (SettingsPage::*handler)()) {
        QAction *item = pm2->addAction(text);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return item;
    };
    mniAddGroup = addItem(QStringLiteral("mniAddGroup"), QStringLiteral("Добавить группу"), &SettingsPage::mniAddGroupClick);
    mniAddChild = addItem(QStringLiteral("mniAddChild"), QStringLiteral("Добавить элемент"), &SettingsPage::mniAddChildClick);
    mniDel = addItem(QStringLiteral("mniDel"), QStringLiteral("Удалить"), &SettingsPage::mniDelClick);
    tv1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pm2->popup(tv1->viewport()->mapToGlobal(at)); });
}

void SettingsPage::reload()
{
    if (!m_generalSettings) {
        // Kept even when the load fails: "Сохранить" then writes the values shown.
        m_generalSettings = std::make_unique<GeneralSettings>();
        guarded([this] { loadGeneralSettings(); }); // reported; the catalogue shows all the same
        m_loadedGeneral = generalChoice();
    }
    cbbFileTypeChange();
}

void SettingsPage::loadGeneralSettings()
{
    m_generalSettings->loadFromFile(cardFilePath(kGlobalFile));
    cbbSensitiv->setCurrentIndex(cbbSensitiv->findText(QString::number(m_generalSettings->sensitivity())));
    const int norma = m_generalSettings->returnToNormal() - 1;
    cbbNorma->setCurrentIndex(norma >= 0 && norma < cbbNorma->count() ? norma : -1);
}

std::pair<int, int> SettingsPage::generalChoice() const
{
    return {cbbSensitiv->currentIndex(), cbbNorma->currentIndex()};
}

bool SettingsPage::hasUnsavedGeneral() const
{
    return m_generalSettings && generalChoice() != m_loadedGeneral;
}

bool SettingsPage::hasUnsavedCatalogue() const
{
    return !sameNames(m_model.tree(), m_loadedTree, kMaxNameLength);
}

bool SettingsPage::confirmLeaveGeneral()
{
    if (!hasUnsavedGeneral())
        return true;
    return confirmUnsavedEdits(QStringLiteral("Общие настройки не сохранены. Сохранить?"),
                               [this] { return btnSaveGlobalClick(); },
                               [this] {
                                   cbbSensitiv->setCurrentIndex(m_loadedGeneral.first);
                                   cbbNorma->setCurrentIndex(m_loadedGeneral.second);
                               });
}

bool SettingsPage::confirmLeaveCatalogue()
{
    if (!hasUnsavedCatalogue())
        return true;
    return confirmUnsavedEdits(
        QStringLiteral("Изменения в файле «%1» не сохранены. Сохранить?").arg(kindFile(kind())),
        [this] { return btnSaveSpecFileClick(); },
        [this] { m_model.load([this](TemplateTree &tree) { tree = m_loadedTree; }); });
}

bool SettingsPage::btnSaveGlobalClick()
{
    if (!m_generalSettings)
        return false;
    m_generalSettings->setSensitivity(strToInt(cbbSensitiv->currentText()));
    m_generalSettings->setReturnToNormal(cbbNorma->currentIndex() + 1);
    m_generalSettings->saveFile();
    m_loadedGeneral = generalChoice();
    return true;
}

// The user picked a kind: edits of the catalogue shown are saved or dropped
// first, or the choice goes back to its kind.
void SettingsPage::kindChosen()
{
    if (!confirmLeaveCatalogue()) {
        const QSignalBlocker blocker(cbbFileType);
        cbbFileType->setCurrentIndex(int(kind()));
        return;
    }
    cbbFileTypeChange();
}

void SettingsPage::cbbFileTypeChange()
{
    m_kind = CatalogueKind(cbbFileType->currentIndex());
    mmo1->clear();
    m_templateFile.reset();
    m_model.clearSortOrder();
    const bool concentrators = m_concentratorCount() > 0;
    const CatalogueKind shown = kind();
    // Discrete-signal groups are fixed, names are one flat list, and with
    // concentrators configured nothing may be removed.
    mniAddGroup->setEnabled(shown != CatalogueKind::Discrete);
    mniAddChild->setEnabled(shown != CatalogueKind::Names);
    mniDel->setEnabled(!concentrators);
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
        if (!concentrators)
            lines << QStringLiteral("Сортивка групп и элементов - после сохранения");
        lines << kNaWavHint
              << QStringLiteral("Для остальных групп при вызове воспроизводится файл VY.WAV (\"Вызов\")");
        break;
    case CatalogueKind::Discrete:
        lines << QStringLiteral("Удаление групп запрещено. Порядок групп - не изменяем") << elements << names;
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
        mmo1->appendPlainText(line);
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
    const bool sorting = m_concentratorCount() == 0;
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
    const auto first = std::min_element(groups.begin(), groups.end(),
                                        [this](const TemplateGroup &a, const TemplateGroup &b) {
                                            return tv1Compare(a.node, b.node, true) < 0;
                                        });
    if (first == groups.begin())
        return true;
    return Dialogs::instance().message(QStringLiteral("После сортировки первой станет группа «%1». %2. Сохранить?")
                                           .arg(first->node.text, kNaWavHint),
                                       Dialogs::Icon::Question, Dialogs::Buttons::OkCancel);
}

int SettingsPage::tv1Compare(const TemplateNode &a, const TemplateNode &b, bool groupLevel) const
{
    if (groupLevel && kind() == CatalogueKind::Discrete)
        return 0;
    return ordinalCompare(a.text, b.text);
}

QModelIndex SettingsPage::selectedNode() const
{
    const QModelIndexList selected = tv1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.constFirst();
}

void SettingsPage::mniAddGroupClick()
{
    if (!mniAddGroup->isEnabled())
        return;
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
    if (!mniAddChild->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = m_model.refFor(selected);
    const int limit = TemplateFile::maxElements(ref.group);
    if (m_model.tree().elementCount(ref.group) >= limit) {
        Dialogs::instance().message(QStringLiteral("Число элементов в группе не более %1").arg(limit),
                                    Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!Dialogs::instance().inputQuery(QStringLiteral("Новый элемент "), QStringLiteral("Имя"), name))
        return;
    m_model.appendElement(ref.group, name);
    if (ref.isGroup())
        tv1->expandRecursively(m_model.indexFor(ref));
}

void SettingsPage::mniDelClick()
{
    const QModelIndex selected = selectedNode();
    if (!mniDel->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = m_model.refFor(selected);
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
        return true;
    }
    if (key.key() == Qt::Key_Insert) {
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
    cutName(selectedNode());
}

void SettingsPage::cutName(const QModelIndex &index)
{
    const NodeRef ref = m_model.refFor(index);
    if (ref.isValid() && m_model.tree().text(ref).size() > kMaxNameLength)
        m_model.setText(ref, m_model.tree().text(ref).left(kMaxNameLength));
}

bool SettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv1 && event->type() == QEvent::KeyPress) {
        bool handled = false;
        guarded([&] { handled = tv1KeyDown(static_cast<const QKeyEvent &>(*event)); });
        return handled;
    }
    return QObject::eventFilter(watched, event);
}
