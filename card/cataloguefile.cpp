// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cataloguefile.h"

#include "card/cardpath.h"
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/cardinteger.h"
#include "card/cardlines.h"
#include "card/cardtext.h"
#include "card/catalogueline.h"
#include "card/linereader.h"
#include "linewriter.h"

namespace {

// Turns catalogue bytes into a two-level tree and back. Reading takes a group number from three
// bits of each code and opens a new group whenever it changes; writing ignores the codes held in
// the nodes and numbers them by place, after checking that the tree fits.
const QString kClosingLine = QStringLiteral("255-") + kReserve;

using CatalogueFile::kMaxGroups;

// Code 37 gives 1, the second group; the mask keeps the result within 0..7, so 256 gives 0 again.
int groupNumber(qint32 code) { return int((quint32(code) >> 5) & 7); }

// The codes of the written form are positions; a tree they cannot number
// faithfully is refused whole, naming the group at fault.
void checkFitsFormat(const CatalogueTree &tree)
{
    // Checked apart from the elements: a ninth group's limit is 0, so an empty one would pass the
    // loop below.
    if (tree.groupCount() > kMaxGroups) {
        throw CardError(CardText::tr("Слишком много групп: допускается не более %1. Группа \"%2\" "
                                     "и следующие за ней не поместятся в файл")
                            .arg(kMaxGroups)
                            .arg(tree.groups()[kMaxGroups].node.text));
    }
    for (int g = 0; g < tree.groupCount(); ++g) {
        const int limit = CatalogueFile::maxElements(g);
        if (tree.elementCount(g) > limit) {
            throw CardError(CardText::tr("В группе \"%1\" слишком много элементов: %2, "
                                         "допускается не более %3")
                                .arg(tree.groups()[g].node.text)
                                .arg(tree.elementCount(g))
                                .arg(limit));
        }
    }
}

} // namespace

qint32 CatalogueFile::positionalCode(NodeRef ref)
{
    // Element 4 of group 1 gets 32 + 5 = 37; the + 1 keeps element 0 off the group's own code.
    return ref.group * kGroupStride + (ref.isGroup() ? 0 : ref.element + 1);
}

void CatalogueFile::read(const CardPath &path, CatalogueTree &tree)
{
    tree.clear();
    if (!path.isFile())
        throw fileNotFoundError(path.path());
    treeFromBytes(loadBytes(path), tree, path.path());
}

void CatalogueFile::treeFromBytes(const QByteArray &bytes, CatalogueTree &tree, const QString &path)
{
    tree.clear();
    LineReader reader(bytes, path);
    // Matches no group number, so the first entry kept opens a group even if its code is 33.
    int currentGroup = -1;
    for (int lineNumber = 1; !reader.atEnd(); ++lineNumber) {
        const QString line = reader.readLine();
        if (line.isEmpty())
            continue;
        const CatalogueLine entry = CatalogueLine::split(line);
        const std::optional<qint32> read = parseCardInteger(entry.code);
        if (!read)
            throw inFileError(path, CardText::tr("строка %1: %2").arg(lineNumber).arg(notAnIntegerMessage(entry.code)));
        const qint32 code = *read;
        // Dropped by name whatever its code, but a code that does not parse has already thrown.
        if (entry.name == kReserve)
            continue;
        const int group = groupNumber(code);
        if (group == currentGroup) {
            // The last group made, not the group number: codes 0, 64, 65 put 65 under index 1,
            // though its number is 2.
            tree.addElement(tree.groupCount() - 1, entry.name, code);
        } else {
            tree.addGroup(entry.name, code);
            currentGroup = group;
        }
    }
}

QByteArray CatalogueFile::toBytes(const CatalogueTree &tree)
{
    checkFitsFormat(tree);
    LineWriter writer;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref))
        writer.writeLine(CatalogueLine::compose(positionalCode(ref), tree.text(ref)));
    writer.write(kClosingLine);
    return writer.bytes();
}
