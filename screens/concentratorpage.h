#pragma once

#include "anchors.h"
#include "concentratorfile.h"
#include "concentratorlist.h"

#include <QStringList>
#include <QWidget>

class ButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeView;
class TemplateTreeModel;

// The group of the selected button, and at the same time the template the tree holds.
enum class ButtonGroupKind { None, Pgs, Sensor };

// The "Концентраторы" page: the configured concentrators, and for the one
// selected its name, three PGS channels and five sensors with their options,
// chosen from the catalogues and saved into its concentrator file. The page
// owns the raw catalogue lines, the concentrator list and the editor state;
// the buttons and the name choice only show that state. Edits not saved are
// never dropped without asking: choosing another concentrator and the list
// operations ask first, and the window asks (confirmLeave) before leaving the
// tab or closing.
class ConcentratorPage : public QWidget
{
    Q_OBJECT

public:
    explicit ConcentratorPage(QWidget *parent = nullptr);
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

    ButtonGroupKind buttonType() const { return m_buttonGroup; }
    int selectedButton() const { return m_selectedButton; } // within the group of m_buttonGroup; -1 when none
    const ConcentratorSettings &editorState() const { return m_state; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createButtonGroups();
    void createTemplateControls();
    void createListOperations(Anchors *numbers);

    void frameResize();
    void lst1Click();
    void btngrp1ButtonClicked(int Index);
    void btngrp2ButtonClicked(int Index);
    void tv1Click();
    void chkInversionClick();
    void chkDelayClick();
    void btnRezervClick();
    bool btnSaveConcClick(); // true when the file was written
    void mniAddClick();
    void mniCopyClick();
    void mniRenameClick();
    void mniDeleteClick();

    void lst1RowChanged(int row);
    bool askToSave(bool discardOnNo);
    void resetEditor();
    void discardEdits();
    void prepareForLoad();
    void unselectButton();
    void clearOptions();
    void showState();
    void optionChanged(QCheckBox *box);
    void loadTemplate(ButtonGroupKind type, const QString &fileName);
    void selectNode(const CodedCaption &caption);
    CodedCaption *selectedCaption();
    void runListOperation(bool (ConcentratorList::*operation)(ConcentratorListPrompts &));
    void mirrorList();
    void showSelection();
    void showListState();
    void fitListRows();
    void showOptionsOf(const CodedCaption &caption);

    int m_selectedButton = -1;
    ButtonGroupKind m_buttonGroup = ButtonGroupKind::None;
    QStringList slNames;
    QStringList slSensor;
    QStringList slPGS;

    ConcentratorSettings m_state;
    ConcentratorSettings m_loaded; // as the selected concentrator was loaded or last saved
    ConcentratorList m_list;
    Anchors *m_anchors = nullptr; // the page's own; each group box has one for its children

    QGroupBox *m_numbersBox = nullptr;
    QListWidget *m_concentratorList = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_renameButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QLabel *m_emptyLabel = nullptr; // in place of the editor while no concentrator is configured
    QGroupBox *m_nameBox = nullptr;
    QComboBox *m_nameChoice = nullptr;
    QGroupBox *m_pgsBox = nullptr;
    QLabel *m_pgsNumbers[3] = {};
    ButtonGroup *m_pgsButtons = nullptr;
    QGroupBox *m_sensorBox = nullptr;
    QLabel *m_sensorNumbers[5] = {};
    ButtonGroup *m_sensorButtons = nullptr;
    QGroupBox *m_elementBox = nullptr;
    QTreeView *m_elementTree = nullptr;
    TemplateTreeModel *m_model = nullptr;
    QGroupBox *m_optionsBox = nullptr;
    QCheckBox *m_inversionBox = nullptr;
    QCheckBox *m_delayBox = nullptr;
    QPushButton *m_reserveButton = nullptr;
    QPushButton *m_saveConcentratorButton = nullptr;
    QMenu *m_listMenu = nullptr;
};
