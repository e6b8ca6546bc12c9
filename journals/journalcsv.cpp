#include "journalcsv.h"

#include "journaltable.h"
#include "stringlist.h"

namespace {

const QString kSeparator = QStringLiteral(";");
const QString kQuote = QStringLiteral("\"");

// A cell that would break its line or its fields goes between quotes.
QString csvCell(const QString &text)
{
    const bool quoted = text.contains(u';') || text.contains(u'"') || text.contains(u'\r')
        || text.contains(u'\n');
    if (!quoted)
        return text;
    return kQuote + QString(text).replace(kQuote, QStringLiteral("\"\"")) + kQuote;
}

} // namespace

void SaveJournalCsv(const JournalTable &table, const QString &path)
{
    QStringList lines;
    lines.reserve(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        QString line;
        for (int column = 0; column < JournalTable::kColumns; ++column) {
            if (column > 0)
                line += kSeparator;
            line += csvCell(table.cell(row, column));
        }
        lines.append(line);
    }
    SaveStringList(path, lines);
}
