// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <initializer_list>

// The translation context of the journal layer's texts. Its messages to the
// user (lines skipped, a log or a recording that cannot be read) are
// JournalText::tr("…"), or QT_TRANSLATE_NOOP("JournalText", "…") for a
// constant made before the application object, translated where used. The
// words the journals write themselves (titles, "СИСТЕМА", "Исх.", the
// statistics' titles) are marked with QT_TRANSLATE_NOOP too, so that the
// inventory lists them, but never translated: the grid, the CSV exports and
// the command line give them as the telephone's software always has.
class JournalText
{
    Q_DECLARE_TR_FUNCTIONS(JournalText)
};

// Words the journals write themselves, marked for the inventory, as text
// and untranslated.
inline QStringList untranslatedTexts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}
