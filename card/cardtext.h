// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The translation context of every text the card layer gives the user:
// CardText::tr("…") where a text is made, and QT_TRANSLATE_NOOP("CardText", "…")
// for a constant made before the application object, translated where it is
// used. The source texts are the Russian the user reads; with no translator
// installed tr() gives them back byte for byte.
class CardText
{
    Q_DECLARE_TR_FUNCTIONS(CardText)
};
