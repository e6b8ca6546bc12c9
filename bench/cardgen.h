// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// A synthetic card for measuring the journals: daily logs with the telephone's
// usual mix (sensor signals with acknowledgements and returns to normal, some
// left open or ending without a start, concentrator faults with repeated
// ends, switch-ons, clock changes, outgoing and incoming calls with their
// acknowledgements) and a WAV header for each recorded call. The same
// arguments always give the same bytes.

struct GeneratedCard
{
    qint64 logBytes = 0;
    qint64 lines = 0;
    int recordings = 0;
};

// Writes days daily logs from firstDay on, about linesPerDay lines each, and
// their recordings into folder (created when missing). Returns what it wrote;
// exits the program when a file cannot be written.
GeneratedCard generateCard(const QString &folder, const QDate &firstDay, int days, int linesPerDay);
