#pragma once

#include <QString>
#include <optional>

// Decimal text, optionally signed, or hexadecimal after "$", "x", "X", "0x"
// or "0X", to a signed 32-bit integer. Leading spaces are skipped; anything
// after the digits, an empty text or a value out of range does not convert.
std::optional<qint32> TryStrToInt(QStringView text);

// As TryStrToInt; throws CardError NotAnIntegerMessage(text).
qint32 StrToInt(const QString &text);

// "''<text>'' is not a valid integer value".
QString NotAnIntegerMessage(const QString &text);
