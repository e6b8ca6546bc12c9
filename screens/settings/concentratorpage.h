// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/concentratorlist.h"
#include "screens/settings/concentratoreditor.h"

#include <QWidget>

#include <optional>

class ButtonGroup;
class Dialogs;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeView;
class CatalogueTreeModel;

// The "Концентраторы" page: the configured concentrators, and for the one
// selected its name, three PGS channels and five sensors with their options,
// chosen from the catalogues and saved into its concentrator file. The page
// owns the concentrator list and the editor (ConcentratorEditor), forwards
// the user's actions to them and shows their state. Edits not saved are
// never dropped without asking: choosing another concentrator and the list
// operations ask first, and the window asks (confirmLeave) before leaving the
// tab or closing.
class ConcentratorPage : public QWidget
{
    Q_OBJECT

public:
    ConcentratorPage(const Card &card, Dialogs &dialogs, QWidget *parent = nullptr);
    ~ConcentratorPage() override;

    // Once, after creation: resets the editor and lists the concentrator files.
    void cardOpened();
    // Each time the tab is shown: reloads the catalogues and shows the first
    // concentrator, discarding what was not saved. Throws CardError when a
    // catalogue cannot be read or that concentrator holds a bad flag; the
    // caller reports it.
    void reload();

    // Items of the concentrator list: the settings page restricts catalogue edits while there are any.
    int concentratorCount() const;

    // The editor differs from what was loaded for the selected concentrator.
    bool hasUnsavedEdits() const;
    // True at once without unsaved edits; otherwise asks "Изменения
    // концентратора N не сохранены. Сохранить?" and gives true when the edits
    // were saved ("Да") or put back to what was loaded ("Нет"), false on
    // "Отмена" or a save that failed (its error shown), the edits kept.
    bool confirmLeave();

    const ConcentratorEditor &editor() const { return m_editor; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Group = ConcentratorEditor::Group;
    using ListOperation = void (ConcentratorPage::*)();

    void createControls();
    QWidget *createNumbersBox();
    QWidget *createEditor();
    QWidget *createButtonGroups();
    QWidget *createElementControls();
    void addListOperations(QGridLayout *buttons);
    void fillNameChoices(const QString &shown);
    void reloadCatalogues();

    // The user's actions.
    void concentratorChosen(int row);
    void pgsButtonPressed(int index);
    void sensorButtonPressed(int index);
    void elementChosen();
    bool treeKeyPressed(const QKeyEvent &event); // true when the key was the tree's choice
    void focusSelectedButton();
    void reserveSelected();
    bool save(); // true when the file was written
    void runListOperation(ListOperation operation);
    void addConcentrator();
    void copyConcentrator();
    void renameConcentrator();
    void removeConcentrator();
    std::optional<QString> askNewNumber(const QString &caption, const QString &label, const QString &preset);
    void showListChange(const ConcentratorList::Change &change);

    void showSelectedConcentrator();
    bool askToSave(bool discardOnNo);
    void discardEdits();
    void pressButton(Group group, int index);
    void showCatalogue(Group group);
    void unselectButton();
    void showCaptions();
    void showButtonSelection();
    void showOptions();
    void enableOptions(bool enabled);
    void selectElementOf(const CodedCaption &caption);
    void mirrorList();
    void showListSelection();
    void showListState();
    void fitToFont(); // what is sized from the font: the tree's least width, the list
    void fitList();
    int listRowHeight() const;

    Card m_card;
    Dialogs &m_dialogs;
    ConcentratorEditor m_editor;
    ConcentratorList m_list;

    QListWidget *m_concentratorList = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_renameButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QMenu *m_listMenu = nullptr;
    QStackedWidget *m_editorStack = nullptr; // the editor, or the line saying how to begin
    QLabel *m_emptyLabel = nullptr;
    QWidget *m_editorPage = nullptr;
    QComboBox *m_nameChoice = nullptr;
    QGroupBox *m_pgsBox = nullptr;
    ButtonGroup *m_pgsButtons = nullptr;
    QGroupBox *m_sensorBox = nullptr;
    ButtonGroup *m_sensorButtons = nullptr;
    QTreeView *m_elementTree = nullptr;
    CatalogueTreeModel *m_model = nullptr;
    QGroupBox *m_optionsBox = nullptr;
    QCheckBox *m_inversionBox = nullptr;
    QCheckBox *m_delayBox = nullptr;
};
