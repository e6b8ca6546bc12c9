#pragma once

#include <QString>

// Names of the card's configuration files, as the telephone spells them.
inline const QString kNamesFile = QStringLiteral("naimen.dat");
inline const QString kPgsFile = QStringLiteral("ggs.dat");
inline const QString kDiscreteFile = QStringLiteral("dvx.dat");
inline const QString kGlobalFile = QStringLiteral("pb.dat");

// The telephone shows names of at most this many characters.
constexpr int kMaxNameLength = 20;
