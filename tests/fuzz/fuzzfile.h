// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

// A card folder for one fuzzing process, for the readers that find files by
// path on the card (recordings); the parsers themselves are fed from memory.
class FuzzCard
{
public:
    static FuzzCard &instance();

    QString write(const QString &name, const uint8_t *data, size_t size) const;
    QString dir() const { return m_dir.path() + u'/'; }
    const Card &card() const { return m_card; }

private:
    FuzzCard();

    QTemporaryDir m_dir;
    Card m_card;
};
