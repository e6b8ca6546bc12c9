// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The translation context of every text the card check gives the user: its
// findings and their severities. CardCheckText::tr("…") where a text is made,
// QT_TRANSLATE_NOOP("CardCheckText", "…") for a constant, translated where it
// is used. The source texts are the Russian the user reads; with no translator
// installed tr() gives them back byte for byte.
class CardCheckText
{
    Q_DECLARE_TR_FUNCTIONS(CardCheckText)
};
