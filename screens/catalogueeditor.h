// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cataloguetreemodel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

// The catalogue kinds of "Служебные файлы", in the order of its kind choice.
enum class CatalogueKind { Pgs, Discrete, Names };

// The page "Служебные файлы": one catalogue at a time (PGS, discrete signals
// or names) as a tree whose groups and elements are added, renamed and
// deleted, with the hints for the kind shown, and saved into its card file.
// The page owns the catalogue file of the kind shown and, from the first
// choice of "Названия" on, the names file. Catalogue codes are positions, so
// while concentrators are configured the editor neither deletes nor sorts.
// Every user action reports its errors and goes on. Choosing another kind
// asks before it drops edits not saved; the window asks (confirmLeave) before
// leaving the tab or closing. A catalogue file that is on the card but does
// not read whole is never shown in part: the page names the fault in the
// tree's place, refuses to save over the file, and offers a new, empty
// catalogue instead.
class CatalogueEditor : public QWidget
{
    Q_OBJECT

public:
    // Number of concentrators configured on the card, asked anew at every
    // reload and every save.
    using ConcentratorCount = std::function<int()>;

    explicit CatalogueEditor(ConcentratorCount concentratorCount, QWidget *parent = nullptr);
    ~CatalogueEditor() override;

    // On every selection of "Настройка": the chosen kind's catalogue from the
    // card, with the warning about configured concentrators; edits are dropped.
    void reload();

    // The catalogue shown differs from what was loaded or last saved, names
    // compared by their first 20 characters (the cut on drawing is no edit).
    bool hasUnsavedEdits() const;
    // True at once without unsaved edits; otherwise asks "Изменения в файле
    // «<file>» не сохранены. Сохранить?" and gives true when the edits were
    // saved ("Да") or put back ("Нет"), false on "Отмена" or a save that did
    // not write, the edits kept.
    bool confirmLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createTree();
    QWidget *createDamagedView();
    void createMenu();
    void switchKind();
    void addHints(CatalogueKind kind, bool concentrators);
    void loadCatalogue(CatalogueKind kind);
    void showDamage(const QString &error); // an empty error shows the tree
    QString damageAdvice() const;          // why "Сохранить" refuses a damaged file
    void startNewCatalogue();
    bool save(); // true when the catalogue was written
    bool confirmFirstGroup() const;
    bool confirmShortening() const;
    void cutAllNames();
    int compareNodes(const CatalogueNode &a, const CatalogueNode &b, bool groupLevel) const;
    QModelIndex selectedNode() const;
    void addGroup();
    void addElement();
    void deleteSelected();
    bool editByKey(const QKeyEvent &key); // true when the key was one of the editor's
    void cutName(const QModelIndex &index);

    ConcentratorCount m_concentratorCount;
    // Where "Сохранить" writes each kind: the names file as last loaded, found
    // or not, so that a save creates it; the PGS or sensor catalogue only once
    // loaded whole, so that a save never replaces it with the part read before
    // an error. None before the kind's first load.
    std::optional<QString> m_namesPath;
    std::optional<QString> m_cataloguePath;
    CatalogueTreeModel m_model;
    CatalogueKind m_kind = CatalogueKind::Pgs; // the kind whose catalogue the tree holds
    CatalogueTree m_loadedTree;                 // the catalogue as loaded or last saved
    bool m_damaged = false;                    // the kind's file is on the card but did not read whole
    bool m_startedNew = false;                 // the tree replaces a damaged file with a new catalogue

    QComboBox *m_catalogueKindChoice = nullptr;
    QTreeView *m_catalogueTree = nullptr;
    QWidget *m_damagedView = nullptr;
    QLabel *m_damageText = nullptr;
    QPushButton *m_newCatalogueButton = nullptr;
    QPlainTextEdit *m_hintsText = nullptr;
    QMenu *m_catalogueMenu = nullptr;
    QAction *m_addGroupAction = nullptr;
    QAction *m_addChildAction = nullptr;
    QAction *m_deleteNodeAction = nullptr;
};
