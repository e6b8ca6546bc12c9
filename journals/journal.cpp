// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal.h"

#include "cellformat.h"
#include "cp1251.h"

Journal::Journal() : m_texts(std::make_shared<JournalTexts>())
{
}

JournalTexts::Id Journal::textId(QStringView text)
{
    return m_texts->intern(Cp1251::encode(text));
}

QString Journal::cellText(int row, int column) const
{
    CellFormat format(texts());
    return format.text(cell(row, column));
}
