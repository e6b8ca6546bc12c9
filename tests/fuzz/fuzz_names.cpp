// SPDX-License-Identifier: GPL-3.0-or-later
// "naimen.dat": any bytes load or fail cleanly, and save back.
#include "carderror.h"
#include "fuzzfile.h"
#include "namesfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzCard &card = FuzzCard::instance();
    NamesFile names;
    TemplateTree tree;
    try {
        names.loadFromFile(card.write(QStringLiteral("naimen.dat"), data, size), &tree);
        names.saveToFile(card.dir() + QStringLiteral("copy.dat"), tree);
    } catch (const CardError &) {
    }
    return 0;
}
