// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/localeencoder.h"

#include "systemencoding.h"

#include <QList>

namespace {

const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");

// Encodings that cannot carry Cyrillic at all: the C locale's, whatever glibc calls it.
bool isAscii(const QByteArray &codeset)
{
    const QByteArray upper = codeset.toUpper();
    return upper.isEmpty() || upper == "ANSI_X3.4-1968" || upper == "ASCII" || upper == "US-ASCII";
}

// Plain stand-ins for the typography of the messages, in encodings without it (KOI8-R has no guillemets).
char standIn(char32_t character)
{
    switch (character) {
    case U'«':
    case U'»':
    case U'„':
    case U'“':
    case U'”':
        return '"';
    case U'—':
    case U'–':
        return '-';
    case U'№':
        return 'N';
    default:
        return '?';
    }
}

} // namespace

LocaleEncoder::LocaleEncoder(const QByteArray &codeset)
    : m_name(kUtf8)
{
    if (isAscii(codeset))
        return;
    const QByteArray name = encodingName(codeset);
    if (!name.isEmpty())
        m_name = name;
}

LocaleEncoder LocaleEncoder::ofProcess()
{
    return LocaleEncoder(processCodeset());
}

QByteArray LocaleEncoder::encode(const QString &text) const
{
    if (const std::optional<QByteArray> whole = encodeExactly(m_name, text))
        return *whole;
    // Character by character, so that each one the encoding lacks gets its stand-in.
    QByteArray bytes;
    for (const char32_t character : text.toUcs4()) {
        const std::optional<QByteArray> one = encodeExactly(m_name, QString::fromUcs4(&character, 1));
        bytes += one ? *one : QByteArray(1, standIn(character));
    }
    return bytes;
}
