// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/carderror.h"

#include <QStringList>

// A save refused because configuration files on the card changed since it
// was opened: another program saved them, or another card is in the opened
// one's place. Names the card and the files (lower case), so that the user
// may take them as they are now (Card::acceptFiles) and save again.
class CardChangedError : public CardError
{
public:
    CardChangedError(const QString &message, Card card, const QStringList &changedFiles)
        : CardError(message), m_card(std::move(card)), m_changedFiles(changedFiles)
    {
    }

    const Card &card() const noexcept { return m_card; }
    const QStringList &changedFiles() const noexcept { return m_changedFiles; }

private:
    Card m_card;
    QStringList m_changedFiles;
};
