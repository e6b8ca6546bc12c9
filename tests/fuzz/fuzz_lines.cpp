// SPDX-License-Identifier: GPL-3.0-or-later
// The string-list reader, and the writer's round trip of what it read.
#include "card/cardlines.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = linesFromBytes(QByteArrayView(data, qsizetype(size)));
    for (const QString &line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(u'\0')))
            std::abort();
    }
    if (linesFromBytes(linesToBytes(lines)) != lines)
        std::abort();
    return 0;
}
