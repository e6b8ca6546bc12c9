// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/cardpath.h"
#include "card/generalsettings.h"

#include <QString>

// The editing state of "Общие настройки", without any widget: the two choices
// as edited and as loaded or last saved, and the file they are saved to. A
// choice is a position in its list (sensitivity "2", "3", "4"; return to
// normal "Да", "Нет"), -1 for none: a return-to-normal value the list does not
// hold shows no choice and saves as 0. The page shows the choices and
// forwards the user's picks here. Reading or writing the file throws
// CardError (the page reports it); the choices then stay as they were.
class GeneralSettingsEditor
{
public:
    explicit GeneralSettingsEditor(Card card) : m_card(std::move(card)) {}

    struct Choices
    {
        int sensitivity = 0;
        int returnToNormal = 0;
        bool operator==(const Choices &o) const
        {
            return sensitivity == o.sensitivity && returnToNormal == o.returnToNormal;
        }
        bool operator!=(const Choices &o) const { return !(*this == o); }
    };

    // After the first load, even one that failed: "pb.dat" is read once, and
    // a file that did not read is repaired by a save of the choices shown.
    bool isLoaded() const { return m_loaded; }
    // Reads the card's "pb.dat" (defaults when it is missing). What the
    // choices are afterwards, even after a failure, is what edits depart from.
    void load();

    const Choices &choices() const { return m_choices; }
    void setSensitivity(int choice) { m_choices.sensitivity = choice; }
    void setReturnToNormal(int choice) { m_choices.returnToNormal = choice; }

    bool hasUnsavedEdits() const { return m_loaded && m_choices != m_loadedChoices; }
    void discardEdits() { m_choices = m_loadedChoices; }
    // Writes the choices into the file loaded; they become what was loaded.
    // Does nothing before the first load.
    void save();

private:
    Card m_card;
    bool m_loaded = false;
    CardPath m_path{QString()};
    Choices m_choices;
    Choices m_loadedChoices;
};
