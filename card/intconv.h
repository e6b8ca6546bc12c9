// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Decimal text, optionally signed, or hexadecimal after "$", "x", "X", "0x"
// or "0X", to a signed 32-bit integer. Leading spaces are skipped; anything
// after the digits, an empty text or a value out of range does not convert.
std::optional<qint32> tryStrToInt(QStringView text);

// As tryStrToInt; throws CardError notAnIntegerMessage(text).
qint32 strToInt(const QString &text);

// "''<text>'' is not a valid integer value".
QString notAnIntegerMessage(const QString &text);
