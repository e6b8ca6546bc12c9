// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scripteddialogs.h"

// What the application object of these tests (apptestmain.cpp) reports an
// error escaping an event handler through; the windows under test have their
// own.
ScriptedDialogs &applicationDialogs();
