// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/takefield.h"

// With ";" both "a" and "a;" give "a" and leave input empty; the result does not tell them apart.
QString takeField(QString &input, QStringView delimiter)
{
    const qsizetype pos = input.indexOf(delimiter);
    if (pos < 0)
        return std::exchange(input, QString());
    QString field = input.left(pos);
    input.remove(0, pos + delimiter.size());
    return field;
}
