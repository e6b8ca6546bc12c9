#pragma once

#include <QString>

// One line of "naimen.dat", "ggs.dat" or "dvx.dat": code, "-", name, split at
// the first "-" with nothing trimmed. A line without "-" is all code.
struct CatalogueLine
{
    QString code;
    QString name;

    static CatalogueLine split(QString line);
};
