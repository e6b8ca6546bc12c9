// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/concentratorfile.h"

#include <QString>
#include <QStringList>

#include <functional>

// The editing state of one concentrator, without any widget: the settings as
// edited and as loaded or last saved, the catalogue lines its codes resolve
// against and the button selected (a PGS channel or a sensor), whose options
// the boxes show. The page forwards the user's actions here and shows the
// result. Loading the catalogues, a concentrator or a save throws CardError
// (the page reports it); a refused action leaves the state as it was.
class ConcentratorEditor
{
public:
    explicit ConcentratorEditor(Card card) : m_card(std::move(card)) {}

    // The group of the selected button; it is also the catalogue the page's
    // element tree holds.
    enum class Group { None, Pgs, Sensors };

    // Reads the three catalogues; the name choices change only when all were read.
    void loadCatalogues();
    const QStringList &nameChoices() const { return m_nameChoices; }

    const ConcentratorSettings &settings() const { return m_settings; }
    void clearSettings(); // everything "Резерв", the first name
    void setNameIndex(int index) { m_settings.nameIndex = index; }

    // All "Резерв", the first name choice if any, no options: what a
    // concentrator starts from, and what stays when none is selected.
    void reset();
    // Fills the reset state from the file of number. What it shows afterwards,
    // even after a bad flag stopped the load, is what edits depart from.
    ConcentratorLoadResult load(const QString &number);
    void save(const QString &number); // writes the file; the edits become what was loaded
    bool hasUnsavedEdits() const { return m_settings != m_loaded; }
    void discardEdits(); // back to what was loaded

    Group selectedGroup() const { return m_group; }
    int selectedButton() const { return m_button; } // within the selected group; -1 when none
    void unselectButton();
    // A press within the group already selected keeps its catalogue; another
    // group first calls showCatalogue, and when that throws no button is left
    // selected, so that no later action lands on a button of the other group.
    void pressButton(Group group, int index, const std::function<void()> &showCatalogue);
    const CodedCaption *selectedCaption() const;

    // The catalogue element chosen for the selected button, by its text and code.
    void chooseElement(const QString &text, const QString &code);
    void reserveSelected(); // "Резерв" for the selected button

    // The selected sensor's options; none while no sensor is selected.
    SensorOptions options() const;
    // Options belong to a named sensor: anywhere else the option stays off.
    void setInversion(bool on) { setOption(&SensorOptions::inversion, on); }
    void setDelay(bool on) { setOption(&SensorOptions::delay, on); }

private:
    CodedCaption *editedCaption(); // the selected caption, for a change to it
    SensorCaption *editedSensor(); // the same when it is a sensor's
    void setOption(bool SensorOptions::*option, bool on);

    Card m_card;
    QStringList m_nameLines;
    QStringList m_pgsLines;
    QStringList m_sensorLines;
    QStringList m_nameChoices;

    ConcentratorSettings m_settings;
    ConcentratorSettings m_loaded;
    Group m_group = Group::None;
    int m_button = -1;
};
