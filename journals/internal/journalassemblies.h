// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "daylogs.h"

#include <QDate>

#include <memory>
#include <vector>

class JournalTable;

// The two journals' assemblies, for running both over one reading of the
// logs (runAssemblies): as buildEventJournalWithAcks (acknowledged may be
// null) and buildCallRows build them.
std::unique_ptr<LineAssembly> makeEventAssembly(JournalTable &table, const QDate &first,
                                                std::vector<bool> *acknowledged);
std::unique_ptr<LineAssembly> makeCallAssembly(JournalTable &table, const QDate &first);
