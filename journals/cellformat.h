// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journal.h"

#include <QByteArrayView>
#include <QString>

#include <array>

// Writes journal cells as the grids show them and the CSV holds them, in
// code page 1251 bytes: a text as the journal keeps it, a time
// "dd.mm.yy hh:mm:ss" (or as its log line wrote it), a day "dd.mm.yyyy",
// seconds in decimal, a duration "dd дн. hh:mm:ss", a recording's length
// "m:ss". The one place where a journal's values become text. Never fails;
// reads the journal's texts, which must outlive it. One per thread.
class CellFormat
{
public:
    explicit CellFormat(const JournalTexts &texts) : m_texts(texts) {}

    // The cell's bytes: a view of the journal's texts or of this object,
    // valid until the next call.
    QByteArrayView bytes(const JournalCell &cell);
    QString text(const JournalCell &cell); // decoded

    // The text of kind at its widest in a card's usual run of values (two
    // digits of days, five of seconds), for sizing a column to its cells;
    // empty for a text.
    static QString widestUsual(JournalCell::Kind kind);

private:
    const JournalTexts &m_texts;
    std::array<char, 48> m_buffer;
};
