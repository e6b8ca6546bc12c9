// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// One line of "naimen.dat", "ggs.dat" or "dvx.dat": code, "-", name, split at
// the first "-" with nothing trimmed. A line without "-" is all code.
struct CatalogueLine
{
    QString code;
    QString name;

    static CatalogueLine split(QString line);
    // The written form: the code in plain decimal, "-", the name as held.
    static QString compose(qint32 code, const QString &name);
};
