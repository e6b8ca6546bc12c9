// SPDX-License-Identifier: GPL-3.0-or-later
// "naimen.dat": any bytes load or fail cleanly, and save back.
#include "card/carderror.h"
#include "card/namesfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CatalogueTree tree;
    try {
        NamesFile::treeFromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &tree);
        NamesFile::toBytes(tree);
    } catch (const CardError &) {
    }
    return 0;
}
