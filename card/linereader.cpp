// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/linereader.h"

#include "card/carderror.h"
#include "card/cardinteger.h"
#include "card/cardlines.h"
#include "card/cp1251.h"

namespace {
// Longest run of characters readInteger() takes as one number.
constexpr int kMaxIntegerRun = 32;
}

LineReader::LineReader(const CardPath &path) : LineReader(loadBytes(path), path.path()) {}

LineReader::LineReader(const QByteArray &bytes, const QString &path)
    : m_path(path)
    , m_text(Cp1251::decode(bytes))
{
}

QString LineReader::readLine()
{
    // Without a further LF the rest of the text is the line and m_pos lands on m_text.size(), so
    // that atEnd() holds afterwards.
    const qsizetype lineEnd = m_text.indexOf(u'\n', m_pos);
    const qsizetype end = lineEnd < 0 ? m_text.size() : lineEnd;
    QString line = m_text.mid(m_pos, end - m_pos);
    m_pos = lineEnd < 0 ? end : lineEnd + 1;
    return line.remove(u'\r');
}

qint32 LineReader::readInteger()
{
    while (m_pos < m_text.size() && m_text[m_pos].unicode() <= u' ')
        ++m_pos;
    // A tail of blanks alone reads as 0, just like a written 0, even though atEnd() was false
    // before the call.
    if (atEnd())
        return 0;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos].unicode() > u' ' && m_pos - start < kMaxIntegerRun)
        ++m_pos;
    const auto value = parseCardInteger(QStringView(m_text).mid(start, m_pos - start));
    // m_pos already stands behind the run here, so a caller that catches the error goes on with
    // the text after it.
    if (!value)
        throw inFileError(m_path, kInvalidNumericInput);
    return *value;
}
