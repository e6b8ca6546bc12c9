// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Names of the card's configuration files, as the telephone spells them.
inline const QString kNameCatalogueFile = QStringLiteral("naimen.dat");
inline const QString kPgsCatalogueFile = QStringLiteral("ggs.dat");
inline const QString kSensorCatalogueFile = QStringLiteral("dvx.dat");
inline const QString kGeneralSettingsFile = QStringLiteral("pb.dat");
// All four, for what treats every configuration file alike.
inline const QStringList kConfigurationFiles{kNameCatalogueFile, kPgsCatalogueFile, kSensorCatalogueFile, kGeneralSettingsFile};

// The catalogue line of a channel or sensor with nothing assigned. The
// catalogues' own word, written to their files and looked up in them: card
// data, never translated, though the pages show it.
inline const QString kReserve = QStringLiteral("Резерв");

// The telephone shows names of at most this many characters.
constexpr int kMaxNameLength = 20;
