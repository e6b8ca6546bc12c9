// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/catalogueline.h"

#include "card/takefield.h"

// Cuts a catalogue line at its first dash and joins it again; takeField leaves the name in line.
CatalogueLine CatalogueLine::split(QString line)
{
    CatalogueLine result;
    result.code = takeField(line, QStringLiteral("-"));
    result.name = line;
    return result;
}

QString CatalogueLine::compose(qint32 code, const QString &name)
{
    return QString::number(code) + u'-' + name;
}
