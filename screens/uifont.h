// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The window's typeface at a given character height. Tahoma where the system
// has it; otherwise a sans serif of similar width (Liberation Sans), since the
// usual stand-in for Tahoma is too wide for the journal columns.
QFont uiFont(int pixelSize);
