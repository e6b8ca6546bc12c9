// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows code page 1251 (Cyrillic), byte for byte as Windows maps it.
// Every card text goes through here: there is no system ANSI code page to ask.
namespace Cp1251 {

// Characters the code page cannot represent become "?".
QByteArray encode(QStringView text);

// Writes one byte per UTF-16 unit of text to out (text.size() bytes) and
// gives true when every character has a byte of its own, so that decode
// gives text back; false otherwise, out then holding no meaningful bytes.
bool encodeExact(QStringView text, char *out);

// Every byte decodes; the one unassigned byte (0x98) becomes U+0098 as
// Windows' own converter gives it.
QString decode(const char *data, qsizetype size);
// The same into out, which holds size units.
void decodeTo(const char *data, qsizetype size, char16_t *out);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

} // namespace Cp1251
