// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"

#include <QString>

#include <optional>

// A path as a card handed it out: a file of the card (Card::file(), its name
// matched without regard to case) or a path looked at once against the card
// (Card::place(): a recording named in a log line, a file the user chose),
// carrying the card it lies in, or none. Whoever opens it checks its real
// path against that card; nobody asks again, from its text, whether it is
// the card's. A path made from text alone (CardPath(path)) lies in no card:
// the user's own files, an export's target.
class CardPath
{
public:
    explicit CardPath(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }
    // The card the path lies in; null for a path of no card.
    const Card *card() const { return m_card ? &*m_card : nullptr; }

    // True for an existing regular file, links followed; false for a folder,
    // a FIFO, a socket, a device or nothing. A card's path counts only when
    // its real path lies in the card's folder too.
    bool isFile() const;

private:
    friend class Card;
    CardPath(QString path, Card card) : m_path(std::move(path)), m_card(std::move(card)) {}

    QString m_path;
    std::optional<Card> m_card;
};
