// SPDX-License-Identifier: GPL-3.0-or-later
// "ggs.dat"/"dvx.dat": any bytes load or fail cleanly; a tree that saves
// reloads to the same texts.
#include "card/carderror.h"
#include "card/cataloguefile.h"

#include <cstdlib>

namespace {

QStringList texts(const CatalogueTree &tree)
{
    QStringList all;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref))
        all.append((ref.isGroup() ? QStringLiteral("G:") : QStringLiteral("E:")) + tree.text(ref));
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CatalogueTree tree;
    try {
        CatalogueFile::treeFromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), tree);
    } catch (const CardError &) {
        return 0;
    }
    // What the writer refuses (too many groups or elements) is a clean error;
    // what it writes must read back as the same groups and texts, unless a
    // text cannot survive the file (line breaks, "Резерв", characters outside
    // the code page).
    QByteArray copy;
    try {
        copy = CatalogueFile::toBytes(tree);
    } catch (const CardError &) {
        return 0;
    }
    CatalogueTree again;
    CatalogueFile::treeFromBytes(copy, again);
    bool faithful = true;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
        const QString t = tree.text(ref);
        if (t == QStringLiteral("Резерв") || t.contains(u'\r') || t.contains(u'\n') || t.isEmpty())
            faithful = false;
    }
    if (faithful && texts(again) != texts(tree))
        std::abort();
    return 0;
}
