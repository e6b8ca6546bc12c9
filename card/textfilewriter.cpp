/*
 * Collects the encoded text in memory and passes it to the file only in commit(); the constructor
 * opens that file first, so an unusable path fails before any text is gathered.
 */
#include "textfilewriter.h"

#include "carderror.h"
#include "cp1251.h"
#include "savefile.h"

TextFileWriter::TextFileWriter(const QString &path)
    : m_file(path)
{
    if (!OpenForReplace(m_file))
        throw CardError(path.isEmpty() ? QStringLiteral("Не задано имя файла") : m_file.errorString());
}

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
    if (!WriteAll(m_file, m_bytes) || !m_file.commit())
        throw CardError(m_file.errorString());
}
