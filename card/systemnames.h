// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Names a log may give for a recording that Windows would not take as the
// entry they spell.

// Whether Windows takes name, one part of a path, for something other than
// the entry it spells: a reserved device name (CON, PRN, AUX, NUL, COM1-COM9,
// LPT1-LPT9, with any extension, in any case), a name ending in a dot or a
// space (Windows strips them: "x.wav." opens "x.wav"), a name holding ":"
// (an alternate data stream) or another character Windows forbids in names,
// or the form of an 8.3 short name ("RECORD~1.WAV"), which may lead to a file
// of another, longer name. The rule alone, the same on every system.
bool isWindowsAlias(QStringView name);

// Whether this system opens something other than name spells: on Windows
// isWindowsAlias; never on POSIX systems, where a name is what it spells.
bool isSystemAlias(QStringView name);
