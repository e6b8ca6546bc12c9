// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfilewriter.h"

#include "cp1251.h"
#include "savefile.h"

// Gathers text as Cp1251 bytes in memory and hands them to replaceFile in one piece on commit.
void TextFileWriter::write(const QString &text)
{
    m_bytes += Cp1251::encode(text);
}

void TextFileWriter::writeLineEnd()
{
    m_bytes += "\r\n";
}

void TextFileWriter::commit()
{
    replaceFile(m_path, m_bytes);
}
