// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/namesfile.h"

#include "card/cardpath.h"
#include "card/carderror.h"
#include "card/cardinteger.h"
#include "card/cardlines.h"
#include "card/cardtext.h"
#include "card/catalogueline.h"
#include "card/linereader.h"
#include "linewriter.h"

namespace {

const QString kFirstLine = QStringLiteral("0-___");
// The closing entry's name: card data, never translated.
const QString kDeleteName = QStringLiteral("Удалить");
const QString kClosingLine = QStringLiteral("255-") + kDeleteName;

} // namespace

void NamesFile::read(const CardPath &path, CatalogueTree *tree)
{
    // The tree is emptied before the file is looked for, so a failed read leaves it empty and not
    // with the names of an earlier file.
    if (tree)
        tree->clear();
    if (!path.isFile())
        throw fileNotFoundError(path.path());
    treeFromBytes(loadBytes(path), tree);
}

void NamesFile::treeFromBytes(const QByteArray &bytes, CatalogueTree *tree)
{
    if (tree)
        tree->clear();
    LineReader reader(bytes, QString());
    reader.readLine(); // "0-___", whatever it holds
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        if (line.isEmpty())
            continue;
        const CatalogueLine entry = CatalogueLine::split(line);
        // The closing line is known by its name, not by code 255, so an entry of that name is
        // skipped wherever it stands. A code that is no integer does not stop the load: the name
        // is kept with kNoCode.
        if (entry.name != kDeleteName && tree)
            tree->addGroup(entry.name, parseCardInteger(entry.code).value_or(CatalogueNode::kNoCode));
    }
}

QByteArray NamesFile::toBytes(const CatalogueTree &tree)
{
    const int count = tree.count();
    // With 254 names the last gets code 254; one more would get 255, the code of the closing line.
    if (count > kMaxNames) {
        throw CardError(
            CardText::tr("Слишком много названий: %1, допускается не более %2").arg(count).arg(kMaxNames));
    }
    LineWriter writer;
    writer.writeLine(kFirstLine);
    int code = 1;
    // Codes are counted afresh from the order in the tree and the nodes' own codes are ignored: a
    // second name loaded with code 7 is written with 2.
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref))
        writer.writeLine(CatalogueLine::compose(code++, tree.text(ref)));
    writer.writeLineEnd();
    writer.writeLine(kClosingLine);
    return writer.bytes();
}
