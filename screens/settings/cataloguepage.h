// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "screens/settings/catalogueeditor.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Dialogs;
class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeView;

// The page "Служебные файлы": one catalogue at a time (PGS, discrete signals
// or names) as a tree whose groups and elements are added, renamed and
// deleted, with the hints for the kind shown, and saved into its card file.
// The tree shows what the editor (catalogueeditor.h) holds; the page asks the
// user and forwards the answers. Catalogue codes are positions, so while
// concentrators are configured the page neither deletes nor sorts.
// Every user action reports its errors and goes on. Choosing another kind
// asks before it drops edits not saved; the window asks (confirmLeave) before
// leaving the tab or closing. A catalogue file that is on the card but does
// not read whole is never shown in part: the page names the fault in the
// tree's place, refuses to save over the file, and offers a new, empty
// catalogue instead.
class CataloguePage : public QWidget
{
    Q_OBJECT

public:
    // Number of concentrators configured on the card, asked anew at every
    // reload and every save.
    using ConcentratorCount = std::function<int()>;

    CataloguePage(const Card &card, ConcentratorCount concentratorCount, Dialogs &dialogs, QWidget *parent = nullptr);
    ~CataloguePage() override;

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
    void showDamage(); // the damage in the tree's place, or the tree
    void startNewCatalogue();
    bool save(); // true when the catalogue was written
    bool confirmFirstGroup() const;
    bool confirmShortening() const;
    QModelIndex selectedNode() const;
    void addGroup();
    void addElement();
    void deleteSelected();
    bool editByKey(const QKeyEvent &key); // true when the key was one of the editor's
    void cutName(const QModelIndex &index);

    ConcentratorCount m_concentratorCount;
    Card m_card;
    Dialogs &m_dialogs;
    CatalogueEditor m_editor;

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
