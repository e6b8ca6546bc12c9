// SPDX-License-Identifier: GPL-3.0-or-later
#include "cutfield.h"

QString cutField(QString &input, const QString &delimiter, bool deleteField, bool caseSensitive)
{
    const qsizetype pos = caseSensitive
        ? input.indexOf(delimiter)
        : input.toUpper().indexOf(delimiter.toUpper());
    if (pos < 0) {
        // Copied before the clear, which would otherwise empty the result too.
        QString whole = input;
        if (deleteField)
            input.clear();
        return whole;
    }
    QString field = input.left(pos);
    // The delimiter goes with the field: "a;b;c" cut at ";" gives "a" and leaves "b;c".
    if (deleteField)
        input.remove(0, pos + delimiter.size());
    return field;
}
