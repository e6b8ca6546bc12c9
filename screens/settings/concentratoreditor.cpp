// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/concentratoreditor.h"

#include <QScopeGuard>

// Keeps the concentrator being edited in two copies: m_settings takes the edits, and m_loaded is
// the state they are compared with and can be put back to. Changes to captions and options reach
// the button picked by m_group and m_button, and do nothing when none is selected.
// loadCatalogues() has to come before load() and save(), which use the lines it reads.
void ConcentratorEditor::loadCatalogues()
{
    loadCatalogueLists(m_card, m_sensorLines, m_pgsLines, m_nameLines);
    m_nameChoices = ::nameChoices(m_nameLines);
}

void ConcentratorEditor::clearSettings()
{
    // Unlike reset(), this leaves m_loaded as it was.
    m_settings = ConcentratorSettings();
}

void ConcentratorEditor::reset()
{
    m_settings = ConcentratorSettings();
    m_settings.nameIndex = m_nameChoices.isEmpty() ? -1 : 0;
    m_loaded = m_settings;
}

ConcentratorLoadResult ConcentratorEditor::load(const QString &number)
{
    // Runs once the return expression has filled m_settings, and on a throw too; otherwise a
    // partial load would count as unsaved edits.
    const auto loaded = qScopeGuard([this] { m_loaded = m_settings; });
    return loadConcentrator(m_card, number, m_nameLines, m_pgsLines, m_sensorLines, m_settings);
}

void ConcentratorEditor::save(const QString &number)
{
    saveConcentrator(m_card, number, m_nameLines, m_pgsLines, m_sensorLines, m_settings);
    m_loaded = m_settings;
}

void ConcentratorEditor::discardEdits()
{
    m_settings = m_loaded;
}

void ConcentratorEditor::unselectButton()
{
    m_group = Group::None;
    m_button = -1;
}

void ConcentratorEditor::pressButton(Group group, int index, const std::function<void()> &showCatalogue)
{
    m_button = index;
    if (m_group != group) {
        // Here m_button is already new while m_group is still the old one. Clearing both on a
        // throw also makes the next press, in whichever group, read its catalogue again.
        auto unselect = qScopeGuard([this] { unselectButton(); });
        showCatalogue();
        unselect.dismiss();
        m_group = group;
    }
}

const CodedCaption *ConcentratorEditor::selectedCaption() const
{
    return const_cast<ConcentratorEditor *>(this)->editedCaption();
}

CodedCaption *ConcentratorEditor::editedCaption()
{
    if (m_group == Group::Sensors)
        return editedSensor();
    // Group::None lands here too; unselectButton() sets the button to -1 with it, so the result is
    // null.
    return m_button >= 0 && m_button < int(m_settings.pgs.size()) ? &m_settings.pgs[m_button] : nullptr;
}

SensorCaption *ConcentratorEditor::editedSensor()
{
    if (m_group != Group::Sensors || m_button < 0 || m_button >= int(m_settings.sensors.size()))
        return nullptr;
    return &m_settings.sensors[m_button];
}

SensorOptions ConcentratorEditor::options() const
{
    const SensorCaption *sensor = const_cast<ConcentratorEditor *>(this)->editedSensor();
    return sensor ? sensor->options : SensorOptions();
}

// The element carries no options, and the boxes show what a save writes.
void ConcentratorEditor::chooseElement(const QString &text, const QString &code)
{
    CodedCaption *caption = editedCaption();
    if (!caption)
        return;
    caption->text = text;
    caption->code = code;
    if (SensorCaption *sensor = editedSensor())
        sensor->options = SensorOptions();
}

// "Резерв", with no code and so no options either.
void ConcentratorEditor::reserveSelected()
{
    chooseElement(kReserve, QString());
}

void ConcentratorEditor::setOption(bool SensorOptions::*option, bool on)
{
    SensorCaption *sensor = editedSensor();
    // The option is dropped silently for a reserve sensor, so the page redraws its boxes from
    // options() after a click.
    if (sensor && sensor->text != kReserve)
        sensor->options.*option = on;
}
