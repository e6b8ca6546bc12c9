// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Whole card folders in tests: the demo card copied to where a test may
// change it, and what a folder holds, to show that something wrote nothing.

// Copies examples/card, recordings included, into folder (which exists).
void copyDemoCard(const QString &folder);

// Every file below folder: its path relative to folder and its bytes.
QMap<QString, QByteArray> folderSnapshot(const QString &folder);

// The names in folder itself, hidden and system entries included, without
// "." and "..", sorted by name.
QStringList folderEntries(const QString &folder);
