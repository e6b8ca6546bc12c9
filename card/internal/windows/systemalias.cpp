// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the system's own rules apply to every name it is given.
#include "card/systemnames.h"

bool isSystemAlias(QStringView name)
{
    return isWindowsAlias(name);
}
