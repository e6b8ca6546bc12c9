// SPDX-License-Identifier: GPL-3.0-or-later
#include "localeencoder.h"

#include <QList>
#include <QStringConverter>

#include <langinfo.h>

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
    const QStringEncoder encoder(codeset.constData());
    if (encoder.isValid())
        m_name = encoder.name();
}

LocaleEncoder LocaleEncoder::ofProcess()
{
    return LocaleEncoder(QByteArray(nl_langinfo(CODESET)));
}

QByteArray LocaleEncoder::encode(const QString &text) const
{
    QStringEncoder whole(m_name.constData());
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError())
        return bytes;
    // Character by character, so that each one the encoding lacks gets its stand-in.
    bytes.clear();
    for (const char32_t character : text.toUcs4()) {
        QStringEncoder one(m_name.constData());
        const QByteArray encoded = one.encode(QString::fromUcs4(&character, 1));
        if (one.hasError())
            bytes += standIn(character);
        else
            bytes += encoded;
    }
    return bytes;
}
