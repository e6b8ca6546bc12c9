// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfilereader.h"

#include "carderror.h"
#include "cp1251.h"
#include "intconv.h"
#include "stringlist.h"

namespace {
constexpr int kMaxIntegerRun = 32;
}

TextFileReader::TextFileReader(const QString &path) : TextFileReader(loadBytes(path), path) {}

TextFileReader::TextFileReader(const QByteArray &bytes, const QString &path)
    : m_path(path)
    , m_text(Cp1251::decode(bytes))
{
}

QString TextFileReader::readLine()
{
    // A last line without LF runs to the end of the text; m_pos then equals the size, which ends a
    // loop on atEnd().
    const qsizetype lineEnd = m_text.indexOf(u'\n', m_pos);
    const qsizetype end = lineEnd < 0 ? m_text.size() : lineEnd;
    QString line = m_text.mid(m_pos, end - m_pos);
    m_pos = lineEnd < 0 ? end : lineEnd + 1;
    // Removes every CR in the line, not just the one before LF: "a\rb\r" becomes "ab".
    return line.remove(u'\r');
}

qint32 TextFileReader::readInteger()
{
    while (m_pos < m_text.size() && m_text[m_pos].unicode() <= u' ')
        ++m_pos;
    if (atEnd())
        return 0;
    const qsizetype start = m_pos;
    // The run is cut after 32 characters even if more follow without a blank. Of 40 characters,
    // the last 8 stay unread at m_pos.
    while (m_pos < m_text.size() && m_text[m_pos].unicode() > u' ' && m_pos - start < kMaxIntegerRun)
        ++m_pos;
    const auto value = tryStrToInt(QStringView(m_text).mid(start, m_pos - start));
    if (!value)
        throw inFileError(m_path, QStringLiteral("Invalid numeric input"));
    return *value;
}
