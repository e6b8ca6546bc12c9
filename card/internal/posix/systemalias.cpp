// SPDX-License-Identifier: GPL-3.0-or-later
// On a POSIX system a name is what it spells.
#include "card/systemnames.h"

bool isSystemAlias(QStringView)
{
    return false;
}
