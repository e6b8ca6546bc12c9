#include "journalcsv.h"

#include "cp1251.h"
#include "journaltable.h"
#include "savefile.h"

#include <numeric>

namespace {

const QString kSeparator = QStringLiteral(";");
const QString kQuote = QStringLiteral("\"");
const QString kLineEnd = QStringLiteral("\r\n");

// A cell that would break its line or its fields goes between quotes.
QString csvCell(const QString &text)
{
    const bool quoted = text.contains(u';') || text.contains(u'"') || text.contains(u'\r')
        || text.contains(u'\n');
    if (!quoted)
        return text;
    return kQuote + QString(text).replace(kQuote, QStringLiteral("\"\"")) + kQuote;
}

void appendLine(QByteArray &out, const JournalTable &table, int row)
{
    QString line;
    for (int column = 0; column < JournalTable::kColumns; ++column) {
        if (column > 0)
            line += kSeparator;
        line += csvCell(table.cell(row, column));
    }
    line += kLineEnd;
    out += Cp1251::encode(line);
}

} // namespace

QString CsvLine(const QStringList &cells)
{
    QStringList quoted;
    for (const QString &cell : cells)
        quoted << csvCell(cell);
    return quoted.join(kSeparator) + kLineEnd;
}

QByteArray JournalCsvBytes(const JournalTable &table, const QVector<int> &rows)
{
    QByteArray out;
    appendLine(out, table, 0);
    for (int row : rows)
        appendLine(out, table, row);
    return out;
}

QByteArray JournalCsvBytes(const JournalTable &table)
{
    QVector<int> rows(std::max(0, table.rowCount() - 1));
    std::iota(rows.begin(), rows.end(), 1);
    return JournalCsvBytes(table, rows);
}

void SaveJournalCsv(const JournalTable &table, const QVector<int> &rows, const QString &path)
{
    ReplaceFile(path, JournalCsvBytes(table, rows));
}

void SaveJournalCsv(const JournalTable &table, const QString &path)
{
    ReplaceFile(path, JournalCsvBytes(table));
}
