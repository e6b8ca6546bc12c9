// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Gives the text before the first occurrence of delimiter. With deleteField
// set, input is shortened to what follows the delimiter; when the delimiter
// does not occur, the whole input is given and input becomes empty.
// Every parser of card files and logs rests on it.
QString cutField(QString &input, const QString &delimiter, bool deleteField = true,
                 bool caseSensitive = true);
