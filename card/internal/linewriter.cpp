// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewriter.h"

#include "card/cp1251.h"
#include "card/savefile.h"

// Each call appends to one buffer, so call order is file order; commit hands it over whole and
// does not clear it.
void LineWriter::write(const QString &text)
{
    m_bytes += Cp1251::encode(text);
}

void LineWriter::writeLineEnd()
{
    m_bytes += "\r\n";
}

void LineWriter::commit()
{
    replaceFile(m_path, m_bytes);
}
