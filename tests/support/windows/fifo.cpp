// SPDX-License-Identifier: GPL-3.0-or-later
#include "fifo.h"

// Offers no FIFOs: makeFifo() fails for every path and fifosUnsupported() says why.
QString fifosUnsupported()
{
    return QStringLiteral("Windows keeps named pipes out of folders: no FIFO can stand where a card file should");
}

bool makeFifo(const QString &)
{
    return false;
}
