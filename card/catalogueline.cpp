#include "catalogueline.h"

#include "cutfield.h"

CatalogueLine CatalogueLine::split(QString line)
{
    CatalogueLine result;
    result.code = CutField(line, QStringLiteral("-"));
    result.name = line;
    return result;
}
