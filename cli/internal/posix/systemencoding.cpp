// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemencoding.h"

#include <QStringEncoder>

#include <langinfo.h>

// Asks Qt's QStringEncoder whether it knows an encoding and to convert text into it.
QByteArray encodingName(const QByteArray &codeset)
{
    const QStringEncoder encoder(codeset.constData());
    return encoder.isValid() ? QByteArray(encoder.name()) : QByteArray();
}

std::optional<QByteArray> encodeExactly(const QByteArray &encoding, const QString &text)
{
    QStringEncoder encoder(encoding.constData());
    QByteArray bytes = encoder.encode(text);
    // A character without bytes there only sets the error flag, so bytes must not be used before
    // this check.
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QByteArray processCodeset()
{
    return QByteArray(nl_langinfo(CODESET));
}
