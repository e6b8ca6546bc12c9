// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journal.h"

#include "card/cp1251.h"
#include "journals/cellformat.h"

#include <algorithm>

// Keeps a journal's texts as code page 1251 bytes under numbers, and formats cells back into
// strings on request.
Journal::Journal() : m_texts(std::make_shared<JournalTexts>())
{
}

JournalTexts::Id Journal::textId(QStringView text)
{
    return m_texts->intern(Cp1251::encode(text));
}

int Journal::putTexts(RowTexts &texts, std::initializer_list<JournalTexts::Id> ids)
{
    // Nothing checks the size here: ids may number at most kColumns.
    std::copy(ids.begin(), ids.end(), texts.begin());
    return int(ids.size());
}

QString Journal::cellText(int row, int column) const
{
    CellFormat format(texts());
    return format.text(cell(row, column));
}
