// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "screens/settings/generalsettingseditor.h"

#include <QWidget>

class Dialogs;
class QComboBox;

// The page "Общие настройки": the sensitivity and whether a return to normal
// is reported, saved into "pb.dat", and "Проверить карту". The choices show
// what the editor (generalsettingseditor.h) holds and pass the user's picks
// to it. A file that does not read is reported and the page goes on with the values
// shown, so that "Сохранить" repairs it. The window asks (confirmLeave)
// before closing while the choices differ from what was loaded or saved.
class GeneralSettingsPage : public QWidget
{
    Q_OBJECT

public:
    GeneralSettingsPage(const Card &card, Dialogs &dialogs, QWidget *parent = nullptr);
    ~GeneralSettingsPage() override;

    // On every selection of "Настройка": reads "pb.dat" the first time only,
    // reporting a file that does not read.
    void reload();

    // The choices differ from those loaded or last saved.
    bool hasUnsavedEdits() const;
    // True at once without unsaved edits; otherwise asks "Общие настройки не
    // сохранены. Сохранить?" and gives true when the choices were saved ("Да")
    // or put back ("Нет"), false on "Отмена" or a save that did not write.
    bool confirmLeave();

private:
    void createControls();
    void load();
    void showChoices();
    bool save(); // true when "pb.dat" was written

    Card m_card;
    Dialogs &m_dialogs;
    GeneralSettingsEditor m_editor;
    QComboBox *m_sensitivityChoice = nullptr;
    QComboBox *m_returnToNormalChoice = nullptr;
};
