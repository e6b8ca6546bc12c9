// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/daylogs.h"

#include <QDate>

#include <memory>

class CallJournal;
class EventJournal;

// The two journals' assemblies over journals emptied already, for running
// both over one reading of the logs (runAssemblies): as buildEventJournal and
// buildCallRows fill them.
std::unique_ptr<LineAssembly> makeEventAssembly(EventJournal &journal, const QDate &first);
std::unique_ptr<LineAssembly> makeCallAssembly(CallJournal &journal);
