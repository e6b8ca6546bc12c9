// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfilereader.h"

#include "carderror.h"
#include "cp1251.h"
#include "intconv.h"
#include "stringlist.h"

namespace {
constexpr int kMaxIntegerRun = 32;
}

TextFileReader::TextFileReader(const QString &path)
    : m_path(path)
    , m_text(Cp1251::decode(loadBytes(path)))
{
}

QString TextFileReader::readLine()
{
    QString line;
    while (m_pos < m_text.size()) {
        const QChar c = m_text[m_pos++];
        if (c == u'\n')
            break;
        if (c != u'\r')
            line.append(c);
    }
    return line;
}

qint32 TextFileReader::readInteger()
{
    while (m_pos < m_text.size() && m_text[m_pos].unicode() <= u' ')
        ++m_pos;
    if (atEnd())
        return 0;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos].unicode() > u' ' && m_pos - start < kMaxIntegerRun)
        ++m_pos;
    const auto value = tryStrToInt(QStringView(m_text).mid(start, m_pos - start));
    if (!value)
        throw inFileError(m_path, QStringLiteral("Invalid numeric input"));
    return *value;
}
