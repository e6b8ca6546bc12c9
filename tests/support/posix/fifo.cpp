// SPDX-License-Identifier: GPL-3.0-or-later
#include "fifo.h"

#include <QFile>

#include <sys/stat.h>

// Creates named pipes with mkfifo, for the owner alone; an existing path fails.
QString fifosUnsupported()
{
    return QString();
}

bool makeFifo(const QString &path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
