// SPDX-License-Identifier: GPL-3.0-or-later
#include "concentratoreditor.h"

#include <QScopeGuard>

// Keeps the settings being edited beside a copy as last loaded or saved, which discarding goes
// back to. The pressed button, a group and an index, decides which caption an edit reaches; the
// sensor options mirror that caption's text. Catalogues are loaded first, since resetting, loading
// and saving all use their lists.
void ConcentratorEditor::loadCatalogues()
{
    loadCatalogueLists(m_sensorLines, m_pgsLines, m_nameLines);
    m_nameChoices = ::nameChoices(m_nameLines);
}

void ConcentratorEditor::clearSettings()
{
    // The copy in m_loaded stays, so discardEdits() can still bring it back.
    m_settings = ConcentratorSettings();
}

void ConcentratorEditor::reset()
{
    m_settings = ConcentratorSettings();
    m_settings.nameIndex = m_nameChoices.isEmpty() ? -1 : 0;
    m_options = SensorOptions();
    m_loaded = m_settings;
}

ConcentratorLoadResult ConcentratorEditor::load(const QString &number)
{
    // Copies on every way out, an exception from loadConcentrator() included, so the copy matches
    // whatever m_settings then holds.
    const auto loaded = qScopeGuard([this] { m_loaded = m_settings; });
    return loadConcentrator(number, m_nameLines, m_pgsLines, m_sensorLines, m_settings);
}

void ConcentratorEditor::save(const QString &number)
{
    saveConcentrator(number, m_nameLines, m_pgsLines, m_sensorLines, m_settings);
    // Reached only when the save did not throw; a failed one leaves the earlier copy.
    m_loaded = m_settings;
}

void ConcentratorEditor::discardEdits()
{
    m_settings = m_loaded;
    if (const CodedCaption *caption = m_group == Group::Sensors ? editedCaption() : nullptr)
        m_options = textToOptions(caption->text);
}

void ConcentratorEditor::unselectButton()
{
    m_group = Group::None;
    m_button = -1;
}

void ConcentratorEditor::pressButton(Group group, int index, const std::function<void()> &showTemplate)
{
    m_button = index;
    if (group == Group::Pgs) // a channel has no options
        m_options = SensorOptions();
    if (m_group != group) {
        // m_button is already new while showTemplate() runs, but m_group is still the old one. If
        // it throws, the guard drops the selection, so that the two do not stay mismatched.
        auto unselect = qScopeGuard([this] { unselectButton(); });
        showTemplate();
        unselect.dismiss();
        m_group = group;
    }
    if (group == Group::Sensors)
        m_options = textToOptions(m_settings.sensors[index].text);
}

const CodedCaption *ConcentratorEditor::selectedCaption() const
{
    return const_cast<ConcentratorEditor *>(this)->editedCaption();
}

CodedCaption *ConcentratorEditor::editedCaption()
{
    // Any group but Sensors falls to the channels; the -1 that unselectButton() sets gives null.
    if (m_group == Group::Sensors)
        return m_button >= 0 && m_button < int(m_settings.sensors.size()) ? &m_settings.sensors[m_button] : nullptr;
    return m_button >= 0 && m_button < int(m_settings.pgs.size()) ? &m_settings.pgs[m_button] : nullptr;
}

// The element carries no options, and the boxes show what a save writes.
void ConcentratorEditor::chooseElement(const QString &text, const QString &code)
{
    CodedCaption *caption = editedCaption();
    if (!caption)
        return;
    caption->text = text;
    caption->code = code;
    if (m_group == Group::Sensors)
        m_options = SensorOptions();
}

// "Резерв" takes no options either.
void ConcentratorEditor::reserveSelected()
{
    CodedCaption *caption = editedCaption();
    if (!caption)
        return;
    *caption = CodedCaption();
    if (m_group == Group::Sensors)
        m_options = SensorOptions();
}

void ConcentratorEditor::setOption(bool SensorOptions::*option, bool on)
{
    CodedCaption *caption = m_group == Group::Sensors ? editedCaption() : nullptr;
    if (!caption || caption->text == kReserve) {
        m_options.*option = false;
        return;
    }
    m_options.*option = on;
    // Rebuilt from the name and both options, so the option not touched here is kept.
    caption->text = composeSensorCaption(captionName(caption->text), m_options.inversion, m_options.delay);
}
