#pragma once

#include "generalsettings.h"
#include "namesfile.h"
#include "templatefile.h"
#include "templatetreemodel.h"

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QComboBox;
class QKeyEvent;
class QMenu;
class QPlainTextEdit;
class QTreeView;

// The catalogue kinds of "Служебные файлы", in the order of m_catalogueKindChoice.
enum class CatalogueKind { Pgs, Discrete, Names };

// The settings page: the general settings on "Общие настройки" (m_generalSettingsTab) and the
// catalogue editor on "Служебные файлы" (m_catalogueTab). Its controls are children of
// the two tabs; the page owns the card objects it loads with: the general
// settings from the first preparation on, the template file of the kind shown,
// the names object from the first choice of "Названия". Catalogue codes are
// positions, so while concentrators are configured the editor neither deletes
// nor sorts. Every handler reports its errors and goes on. Each tab knows
// whether it shows edits not saved; choosing another kind asks before it drops
// them, and the window asks (confirmLeave...) before leaving or closing.
class SettingsPage : public QObject
{
    Q_OBJECT

public:
    // Number of concentrators configured on the card, asked anew at every
    // kind change and every save.
    using ConcentratorCount = std::function<int()>;

    SettingsPage(QWidget *m_generalSettingsTab, QWidget *m_catalogueTab, ConcentratorCount concentratorCount, QObject *parent = nullptr);
    ~SettingsPage() override;

    // On every selection of "Настройка": general settings once (a file that
    // does not read is reported), then the chosen catalogue.
    void reload();

    // "Общие настройки" shows choices other than those loaded or last saved.
    bool hasUnsavedGeneral() const;
    // The catalogue shown differs from what was loaded or last saved, names
    // compared by their first 20 characters (the cut on drawing is no edit).
    bool hasUnsavedCatalogue() const;
    // True at once without unsaved edits; otherwise ask "Общие настройки не
    // сохранены. Сохранить?" or "Изменения в файле «<file>» не сохранены.
    // Сохранить?" and give true when the edits were saved ("Да") or put back
    // ("Нет"), false on "Отмена" or a save that did not write, the edits kept.
    bool confirmLeaveGeneral();
    bool confirmLeaveCatalogue();

    bool btnSaveGlobalClick(); // true when "pb.dat" was written
    void catalogueKindChanged();
    bool btnSaveSpecFileClick(); // true when the catalogue was written
    void mniAddGroupClick();
    void mniAddChildClick();
    void mniDelClick();
    // True when the key was one of the page's (Insert, Delete).
    bool tv1KeyDown(const QKeyEvent &key);
    void tv1Change();

    // The order of the catalogue kind shown: ordinal by text; the groups of
    // "Дискретные сигналы" keep their order.
    int tv1Compare(const TemplateNode &a, const TemplateNode &b, bool groupLevel) const;

    const TemplateTreeModel &model() const { return m_model; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createGeneralControls(QWidget *m_generalSettingsTab);
    void createCatalogueControls(QWidget *m_catalogueTab);
    CatalogueKind kind() const { return m_kind; }
    void kindChosen();
    void loadGeneralSettings();
    std::pair<int, int> generalChoice() const;
    bool confirmFirstGroup() const;
    void addHints(CatalogueKind kind, bool concentrators);
    void loadCatalogue(CatalogueKind kind);
    QModelIndex selectedNode() const;
    void cutName(const QModelIndex &index);

    ConcentratorCount m_concentratorCount;
    std::unique_ptr<GeneralSettings> m_generalSettings;
    std::unique_ptr<TemplateFile> m_templateFile;
    std::unique_ptr<NamesFile> m_namesFile;
    TemplateTreeModel m_model;
    CatalogueKind m_kind = CatalogueKind::Pgs;       // the kind whose catalogue the tree holds
    TemplateTree m_loadedTree;          // the catalogue as loaded or last saved
    std::pair<int, int> m_loadedGeneral; // m_sensitivityChoice's and m_returnToNormalChoice's choices as loaded or last saved

    QComboBox *m_sensitivityChoice = nullptr;
    QComboBox *m_returnToNormalChoice = nullptr;
    QComboBox *m_catalogueKindChoice = nullptr;
    QTreeView *m_catalogueTree = nullptr;
    QPlainTextEdit *m_hintsText = nullptr;
    QMenu *m_catalogueMenu = nullptr;
    QAction *m_addGroupAction = nullptr;
    QAction *m_addChildAction = nullptr;
    QAction *m_deleteNodeAction = nullptr;
};
