#include "namesfile.h"

#include "carddir.h"
#include "carderror.h"
#include "catalogueline.h"
#include "intconv.h"
#include "textfilereader.h"
#include "textfilewriter.h"

namespace {

const QString kFirstLine = QStringLiteral("0-___");
const QString kDeleteName = QStringLiteral("Удалить");
const QString kClosingLine = QStringLiteral("255-Удалить");

} // namespace

void NamesFile::loadFromFile(const QString &FileName, TemplateTree *tree)
{
    if (tree)
        tree->clear();
    m_fileName = FileName;
    if (!fileExists(FileName))
        throw fileNotFoundError(FileName);
    TextFileReader reader(FileName);
    reader.readLine(); // "0-___", whatever it holds
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        if (line.isEmpty())
            continue;
        const CatalogueLine entry = CatalogueLine::split(line);
        if (entry.name != kDeleteName && tree)
            tree->addGroup(entry.name, tryStrToInt(entry.code).value_or(TemplateNode::kNoCode));
    }
}

void NamesFile::saveToFile(const QString &FileName, const TemplateTree &tree) const
{
    const int count = tree.count();
    if (count > kMaxNames) {
        throw CardError(
            QStringLiteral("Слишком много названий: %1, допускается не более %2").arg(count).arg(kMaxNames));
    }
    TextFileWriter writer(FileName);
    writer.writeLine(kFirstLine);
    int code = 1;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref))
        writer.writeLine(CatalogueLine::compose(code++, tree.text(ref)));
    writer.writeLineEnd();
    writer.writeLine(kClosingLine);
    writer.commit();
}
