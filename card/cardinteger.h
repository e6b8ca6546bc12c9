// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// A card's integer: decimal text, optionally signed, or hexadecimal after "$",
// "x", "X", "0x" or "0X", to a signed 32-bit integer. Leading spaces are
// skipped; anything after the digits, an empty text or a value out of range
// gives nothing.
std::optional<qint32> parseCardInteger(QStringView text);

// The card files' readers name a bad number in English, in the words the
// telephone's own tools have always used, so that a technician's report reads
// the same whichever tool found it: a text that is no integer ("%1" the text)
// and a file's number that is none. Being those tools' words, they are not
// translated.
inline const QString kNotAnIntegerMessage = QStringLiteral("''%1'' is not a valid integer value");
inline const QString kInvalidNumericInput = QStringLiteral("Invalid numeric input");

// kNotAnIntegerMessage for text.
QString notAnIntegerMessage(const QString &text);
