// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/generalsettingseditor.h"

#include "card/card.h"
#include "card/cardfiles.h"
#include "card/savefile.h"

#include <QScopeGuard>

// Translates the two stored settings into list positions and back, with load setting the baseline
// for unsaved edits and save moving it forward.
void GeneralSettingsEditor::load()
{
    m_loaded = true;
    // Runs on return and on a throw alike, so the baseline is taken after the choices settle.
    const auto loaded = qScopeGuard([this] { m_loadedChoices = m_choices; });
    m_path = m_card.file(kGeneralSettingsFile); // kept when the load fails: a save repairs the file
    const GeneralSettings settings = GeneralSettings::read(m_path);
    // The setter keeps the sensitivity within the choices, "2" first.
    m_choices.sensitivity = settings.sensitivity() - GeneralSettings::kMinSensitivity;
    // A stored kSilentReturn + 1 lands past the last position and becomes -1.
    const int returnToNormal = settings.returnToNormal() - GeneralSettings::kReportReturn;
    m_choices.returnToNormal = returnToNormal >= 0 && returnToNormal <= GeneralSettings::kSilentReturn - GeneralSettings::kReportReturn
        ? returnToNormal
        : -1;
}

void GeneralSettingsEditor::save()
{
    if (!m_loaded)
        return;
    GeneralSettings settings;
    settings.setSensitivity(m_choices.sensitivity + GeneralSettings::kMinSensitivity);
    settings.setReturnToNormal(m_choices.returnToNormal + GeneralSettings::kReportReturn);
    replaceFile(m_path, settings.toBytes());
    // Reached only when replaceFile did not throw, so a failed write still counts as unsaved.
    m_loadedChoices = m_choices;
}
