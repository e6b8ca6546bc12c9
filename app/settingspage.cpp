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
const QString &KindFile(TTemplateKind kind)
{
    switch (kind) {
    case tkPGS:
        return kPgsFile;
    case tkDiscrete:
        return kDiscreteFile;
    case tkNames:
        break;
    }
    return kNamesFile;
}

// The same groups and elements, texts compared by their first `limit` characters.
bool SameNames(const TemplateTree &a, const TemplateTree &b, int limit)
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

QString ConcentratorsWarning()
{
    return QStringList{
        QStringLiteral("Обнаржены настроенные концентраторы."),
        QStringLiteral("Удаление элементов из шаблонов запрещено!"),
        QStringLiteral("Разрещено добавление или изменение наименований."),
        QStringLiteral("Изменение используемого наименования шаблона отразится во всех концентраторах."),
    }.join(QStringLiteral("\r\n"));
}

// Ordinal order of UTF-16 code units, the shorter text first when one begins the other.
int OrdinalCompare(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

QLabel *AddLabel(Anchors &anchors, QWidget *tab, QPoint at, const QString &text)
{
    auto *label = new QLabel(text, tab);
    anchors.place(label, QRect(at, label->sizeHint()));
    return label;
}

QComboBox *AddChoice(Anchors &anchors, QWidget *tab, const QString &name, QRect at, const QStringList &items)
{
    auto *combo = new QComboBox(tab);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    anchors.place(combo, at);
    return combo;
}

QPushButton *AddSaveButton(Anchors &anchors, QWidget *tab, const QString &name, QRect at, Anchors::Edges edges)
{
    auto *button = new QPushButton(QStringLiteral("Сохранить"), tab);
    button->setObjectName(name);
    anchors.place(button, at, edges);
    return button;
}

} // namespace

SettingsPage::SettingsPage(QWidget *ts5, QWidget *ts6, ConcentratorCount concentratorCount, QObject *parent)
    : QObject(parent)
    , FConcentratorCount(std::move(concentratorCount))
{
    FModel.setEditable(true);
    createGeneralControls(ts5);
    createCatalogueControls(ts6);
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::createGeneralControls(QWidget *ts5)
{
    auto *anchors = new Anchors(ts5, kTabDesignSize);
    AddLabel(*anchors, ts5, QPoint(16, 56), QStringLiteral("Чувствительность"));
    cbbSensitiv = AddChoice(*anchors, ts5, QStringLiteral("cbbSensitiv"), QRect(312, 53, 145, 22),
                            {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    AddLabel(*anchors, ts5, QPoint(16, 96), QStringLiteral("Информировать о переходе сигнала в Норму"));
    cbbNorma = AddChoice(*anchors, ts5, QStringLiteral("cbbNorma"), QRect(312, 96, 145, 22),
                         {QStringLiteral("Да"), QStringLiteral("Нет")});
    QPushButton *btnSaveGlobal = AddSaveButton(*anchors, ts5, QStringLiteral("btnSaveGlobal"),
                                               QRect(725, 479, 107, 25), Anchors::Right | Anchors::Bottom);
    connect(btnSaveGlobal, &QPushButton::clicked, this, [this] { Guarded([this] { btnSaveGlobalClick(); }); });
    auto *btnCheckCard = new QPushButton(QStringLiteral("Проверить карту"), ts5);
    btnCheckCard->setObjectName(QStringLiteral("btnCheckCard"));
    anchors->place(btnCheckCard, QRect(16, 479, 145, 25), Anchors::Left | Anchors::Bottom);
    connect(btnCheckCard, &QPushButton::clicked, this, [ts5] { Guarded([ts5] { ShowCardCheck(ts5); }); });
}

void SettingsPage::createCatalogueControls(QWidget *ts6)
{
    auto *anchors = new Anchors(ts6, kTabDesignSize);
    AddLabel(*anchors, ts6, QPoint(24, 24), QStringLiteral("Выберите файл шаблона"));
    cbbFileType = AddChoice(*anchors, ts6, QStringLiteral("cbbFileType"), QRect(200, 24, 169, 22),
                            {QStringLiteral("ПГС"), QStringLiteral("Дискретные сигналы"), QStringLiteral("Названия")});
    connect(cbbFileType, &QComboBox::activated, this, [this] { Guarded([this] { kindChosen(); }); });

    tv1 = new QTreeView(ts6);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setIndentation(kTreeIndent);
    tv1->setModel(&FModel);
    tv1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tv1->setItemDelegate(new NameCutDelegate(kMaxNameLength, this, [this](const QPersistentModelIndex &node) {
        Guarded([&] { cutName(node); });
    }, tv1));
    tv1->installEventFilter(this);
    anchors->place(tv1, QRect(24, 64, 808, 294), Anchors::kAll);
    connect(tv1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Guarded([this] { tv1Change(); }); });

    mmo1 = new QPlainTextEdit(ts6);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setReadOnly(true);
    mmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    anchors->place(mmo1, QRect(24, 364, 808, 100), Anchors::Left | Anchors::Right | Anchors::Bottom);

    QPushButton *btnSaveSpecFile = AddSaveButton(*anchors, ts6, QStringLiteral("btnSaveSpecFile"),
                                                 QRect(608, 479, 224, 25),
                                                 Anchors::Left | Anchors::Right | Anchors::Bottom);
    connect(btnSaveSpecFile, &QPushButton::clicked, this, [this] { Guarded([this] { btnSaveSpecFileClick(); }); });

    pm2 = new QMenu(tv1);
    pm2->setObjectName(QStringLiteral("pm2"));
    auto addItem = [this](const QString &name, const QString &text, void (SettingsPage::*handler)()) {
        QAction *item = pm2->addAction(text);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        return item;
    };
    mniAddGroup = addItem(QStringLiteral("mniAddGroup"), QStringLiteral("Добавить группу"), &SettingsPage::mniAddGroupClick);
    mniAddChild = addItem(QStringLiteral("mniAddChild"), QStringLiteral("Добавить элемент"), &SettingsPage::mniAddChildClick);
    mniDel = addItem(QStringLiteral("mniDel"), QStringLiteral("Удалить"), &SettingsPage::mniDelClick);
    tv1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pm2->popup(tv1->viewport()->mapToGlobal(at)); });
}

void SettingsPage::Prepare()
{
    if (!FGlobalSettings) {
        // Kept even when the load fails: "Сохранить" then writes the values shown.
        FGlobalSettings = std::make_unique<TGlobalSettings>();
        Guarded([this] { loadGeneralSettings(); }); // reported; the catalogue shows all the same
        FShownGeneral = generalChoice();
    }
    cbbFileTypeChange();
}

void SettingsPage::loadGeneralSettings()
{
    FGlobalSettings->LoadFromFile(CardFilePath(kGlobalFile));
    cbbSensitiv->setCurrentIndex(cbbSensitiv->findText(QString::number(FGlobalSettings->Sensitiv())));
    const int norma = FGlobalSettings->EventNorma() - 1;
    cbbNorma->setCurrentIndex(norma >= 0 && norma < cbbNorma->count() ? norma : -1);
}

std::pair<int, int> SettingsPage::generalChoice() const
{
    return {cbbSensitiv->currentIndex(), cbbNorma->currentIndex()};
}

bool SettingsPage::hasUnsavedGeneral() const
{
    return FGlobalSettings && generalChoice() != FShownGeneral;
}

bool SettingsPage::hasUnsavedCatalogue() const
{
    return !SameNames(FModel.tree(), FLoadedTree, kMaxNameLength);
}

bool SettingsPage::confirmLeaveGeneral()
{
    if (!hasUnsavedGeneral())
        return true;
    return ConfirmUnsavedEdits(QStringLiteral("Общие настройки не сохранены. Сохранить?"),
                               [this] { return btnSaveGlobalClick(); },
                               [this] {
                                   cbbSensitiv->setCurrentIndex(FShownGeneral.first);
                                   cbbNorma->setCurrentIndex(FShownGeneral.second);
                               });
}

bool SettingsPage::confirmLeaveCatalogue()
{
    if (!hasUnsavedCatalogue())
        return true;
    return ConfirmUnsavedEdits(
        QStringLiteral("Изменения в файле «%1» не сохранены. Сохранить?").arg(KindFile(kind())),
        [this] { return btnSaveSpecFileClick(); },
        [this] { FModel.load([this](TemplateTree &tree) { tree = FLoadedTree; }); });
}

bool SettingsPage::btnSaveGlobalClick()
{
    if (!FGlobalSettings)
        return false;
    FGlobalSettings->setSensitiv(StrToInt(cbbSensitiv->currentText()));
    FGlobalSettings->setEventNorma(cbbNorma->currentIndex() + 1);
    FGlobalSettings->SaveFile();
    FShownGeneral = generalChoice();
    return true;
}

// The user picked a kind: edits of the catalogue shown are saved or dropped
// first, or the choice goes back to its kind.
void SettingsPage::kindChosen()
{
    if (!confirmLeaveCatalogue()) {
        const QSignalBlocker blocker(cbbFileType);
        cbbFileType->setCurrentIndex(kind());
        return;
    }
    cbbFileTypeChange();
}

void SettingsPage::cbbFileTypeChange()
{
    FKind = TTemplateKind(cbbFileType->currentIndex());
    mmo1->clear();
    FTemplateFile.reset();
    FModel.clearSortOrder();
    const bool concentrators = FConcentratorCount() > 0;
    const TTemplateKind shown = kind();
    // Discrete-signal groups are fixed, names are one flat list, and with
    // concentrators configured nothing may be removed.
    mniAddGroup->setEnabled(shown != tkDiscrete);
    mniAddChild->setEnabled(shown != tkNames);
    mniDel->setEnabled(!concentrators);
    if (concentrators)
        Dialogs::instance().message(ConcentratorsWarning(), Dialogs::Icon::Warning);
    addHints(shown, concentrators);
    loadCatalogue(shown);
}

void SettingsPage::addHints(TTemplateKind kind, bool concentrators)
{
    const QString names = QStringLiteral("Названия - max %1 символов").arg(kMaxNameLength);
    const QString elements = QStringLiteral("Число элементов в группе - max 31");
    QStringList lines;
    switch (kind) {
    case tkPGS:
        lines << QStringLiteral("Число групп - max 8.") << elements << names;
        if (!concentrators)
            lines << QStringLiteral("Сортивка групп и элементов - после сохранения");
        lines << kNaWavHint
              << QStringLiteral("Для остальных групп при вызове воспроизводится файл VY.WAV (\"Вызов\")");
        break;
    case tkDiscrete:
        lines << QStringLiteral("Удаление групп запрещено. Порядок групп - не изменяем") << elements << names;
        if (!concentrators)
            lines << QStringLiteral("Сортивка элементов - после сохранения");
        break;
    case tkNames:
        lines << names;
        if (!concentrators)
            lines << QStringLiteral("Сортивка - после сохранения");
        break;
    }
    for (const QString &line : lines)
        mmo1->appendPlainText(line);
}

void SettingsPage::loadCatalogue(TTemplateKind kind)
{
    // What shows after the load, even one that failed, is what edits depart from.
    const auto loaded = qScopeGuard([this] { FLoadedTree = FModel.tree(); });
    if (kind == tkNames) {
        if (!FNameSettings)
            FNameSettings = std::make_unique<TNameSettings>();
        FModel.load([this](TemplateTree &tree) { FNameSettings->LoadFromFile(CardFilePath(kNamesFile), &tree); });
        return;
    }
    FTemplateFile = std::make_unique<TSensorSettings>();
    const QString path = CardFilePath(KindFile(kind));
    FModel.load([this, &path](TemplateTree &tree) { FTemplateFile->LoadFromFile(path, tree); });
}

bool SettingsPage::btnSaveSpecFileClick()
{
    const bool sorting = FConcentratorCount() == 0;
    if (sorting && !confirmFirstGroup())
        return false;
    FModel.clearSortOrder();
    if (sorting)
        FModel.sortBy([this](const TemplateNode &a, const TemplateNode &b, bool groupLevel) {
            return tv1Compare(a, b, groupLevel);
        });
    if (kind() == tkNames && FNameSettings)
        FNameSettings->SaveFile(FModel.tree());
    else if (kind() != tkNames && FTemplateFile)
        FTemplateFile->SaveFile(FModel.tree());
    else
        return false; // no catalogue was loaded: nothing was saved, so nothing to announce
    FLoadedTree = FModel.tree();
    Dialogs::instance().message(kSaved, Dialogs::Icon::Information);
    return true;
}

// Calls to the first PGS group play NA.WAV: a sort that would put another
// group first asks before it happens. True to go on.
bool SettingsPage::confirmFirstGroup() const
{
    if (kind() != tkPGS)
        return true;
    const QVector<TemplateGroup> &groups = FModel.tree().groups();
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
    if (groupLevel && kind() == tkDiscrete)
        return 0;
    return OrdinalCompare(a.text, b.text);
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
    if (kind() == tkPGS && FModel.tree().groupCount() >= TSensorSettings::kMaxGroups) {
        Dialogs::instance().message(QStringLiteral("Число групп не более 8"), Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!Dialogs::instance().inputQuery(QStringLiteral("Новая группа"), QStringLiteral("Имя"), name))
        return;
    FModel.appendGroup(name);
}

void SettingsPage::mniAddChildClick()
{
    const QModelIndex selected = selectedNode();
    if (!mniAddChild->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = FModel.refFor(selected);
    const int limit = TSensorSettings::MaxElements(ref.group);
    if (FModel.tree().elementCount(ref.group) >= limit) {
        Dialogs::instance().message(QStringLiteral("Число элементов в группе не более %1").arg(limit),
                                    Dialogs::Icon::Error);
        return;
    }
    QString name;
    if (!Dialogs::instance().inputQuery(QStringLiteral("Новый элемент "), QStringLiteral("Имя"), name))
        return;
    FModel.appendElement(ref.group, name);
    if (ref.isGroup())
        tv1->expandRecursively(FModel.indexFor(ref));
}

void SettingsPage::mniDelClick()
{
    const QModelIndex selected = selectedNode();
    if (!mniDel->isEnabled() || !selected.isValid())
        return;
    const NodeRef ref = FModel.refFor(selected);
    if (kind() == tkDiscrete && FModel.tree().hasChildren(ref)) {
        Dialogs::instance().message(QStringLiteral("Удаление группы запрещено"), Dialogs::Icon::Error);
        return;
    }
    FModel.removeNode(ref);
}

bool SettingsPage::tv1KeyDown(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Delete) {
        mniDelClick();
        return true;
    }
    if (key.key() == Qt::Key_Insert) {
        const QModelIndex selected = selectedNode();
        if (selected.isValid() && !FModel.refFor(selected).isGroup())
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
    const NodeRef ref = FModel.refFor(index);
    if (ref.isValid() && FModel.tree().text(ref).size() > kMaxNameLength)
        FModel.setText(ref, FModel.tree().text(ref).left(kMaxNameLength));
}

bool SettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv1 && event->type() == QEvent::KeyPress) {
        bool handled = false;
        Guarded([&] { handled = tv1KeyDown(static_cast<const QKeyEvent &>(*event)); });
        return handled;
    }
    return QObject::eventFilter(watched, event);
}
