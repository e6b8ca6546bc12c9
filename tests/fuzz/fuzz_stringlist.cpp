// SPDX-License-Identifier: GPL-3.0-or-later
// The string-list reader, and the writer's round trip of what it read.
#include "carderror.h"
#include "fuzzfile.h"
#include "stringlist.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzCard &card = FuzzCard::instance();
    const QString path = card.write(QStringLiteral("102.dat"), data, size);
    const QStringList lines = loadStringList(path);
    for (const QString &line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(QChar(u'\0')))
            std::abort();
    }
    const QString copy = card.dir() + QStringLiteral("copy.dat");
    saveStringList(copy, lines);
    if (loadStringList(copy) != lines)
        std::abort();
    return 0;
}
