// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journaltexts.h"

// The value of one cell of a journal: what the grid shows, the CSV holds, the
// sort orders and the search looks through, kept as the value it is rather
// than as its text. The texts are made where they are shown (CellFormat).
struct JournalCell
{
    enum class Kind : quint8 {
        Empty,
        Text,     // text: a text of the journal's
        DateTime, // value: a time on the journal scale (journaltime.h), shown "dd.mm.yy hh:mm:ss"
        Date,     // value: a day's midnight on that scale, shown "dd.mm.yyyy"
        Seconds,  // value: whole seconds, shown in decimal (an acknowledgement delay)
        Span,     // value: whole seconds, shown "dd дн. hh:mm:ss" (an event's duration)
        Length,   // value: whole seconds, shown "m:ss" (a recording's length)
    };
    // Kinds as bits, for saying what a column holds.
    static constexpr quint32 bit(Kind kind) { return 1u << int(kind); }

    Kind kind = Kind::Empty;
    // Text: the text. A value: the text it shows instead, kEmpty for none:
    // a time as its log line wrote it when that is not the usual
    // "dd.mm.yy hh:mm:ss" (a field "9:05" reads as 09:05:00 and shows as
    // written), "??:??" for a recording whose length is not known (its
    // value -1, before every length).
    JournalTexts::Id text = JournalTexts::kEmpty;
    qint64 value = 0;

    static JournalCell ofText(JournalTexts::Id text) { return {Kind::Text, text, 0}; }
    static JournalCell of(Kind kind, qint64 value, JournalTexts::Id text = JournalTexts::kEmpty)
    {
        return {kind, text, value};
    }
};
