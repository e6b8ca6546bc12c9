#include "journalsort.h"

#include "journal.h"
#include "journaltable.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString kAscendingMark = QStringLiteral(" (A)");
const QString kDescendingMark = QStringLiteral(" (D)");

// Numbers first, then date-times, then other text: one total order, so that
// a column mixing them still sorts soundly; within a kind, by value.
enum KeyKind : quint8 { kkBlank, kkNumber, kkTime, kkText };

struct SortKey
{
    KeyKind kind = kkBlank;
    double value = 0; // the number, the time in milliseconds or the text's rank
};

bool operator<(const SortKey &a, const SortKey &b)
{
    return a.kind != b.kind ? a.kind < b.kind : a.value < b.value;
}

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= u' '; });
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A decimal number: optional sign, digits, optionally "." or "," and more digits.
std::optional<double> numberOf(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == digitsStart)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        const qsizetype fractionStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fractionStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return text.toString().replace(u',', u'.').toDouble();
}

// Ranks the texts by the user's collation ignoring case, equal texts sharing
// a rank; each distinct text gets its collation key once.
std::vector<double> textRanks(const QStringList &texts)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QHash<QString, int> distinctIndex;
    std::vector<QCollatorSortKey> distinctKeys;
    std::vector<int> slotOf(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto found = distinctIndex.constFind(texts[i]);
        if (found == distinctIndex.constEnd()) {
            found = distinctIndex.insert(texts[i], int(distinctKeys.size()));
            // Folded first: the C locale's keys would otherwise keep case.
            distinctKeys.push_back(collator.sortKey(texts[i].toCaseFolded()));
        }
        slotOf[i] = *found;
    }
    std::vector<int> byKey(distinctKeys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(),
              [&](int a, int b) { return distinctKeys[a].compare(distinctKeys[b]) < 0; });
    std::vector<double> rankOfSlot(distinctKeys.size());
    for (size_t i = 0; i < byKey.size(); ++i) {
        const bool tie = i > 0 && distinctKeys[byKey[i - 1]].compare(distinctKeys[byKey[i]]) == 0;
        rankOfSlot[byKey[i]] = tie ? rankOfSlot[byKey[i - 1]] : double(i);
    }
    std::vector<double> ranks(texts.size());
    for (size_t i = 0; i < ranks.size(); ++i)
        ranks[i] = rankOfSlot[slotOf[i]];
    return ranks;
}

// One key per data row, each cell read and parsed once.
std::vector<SortKey> keysOf(const JournalTable &table, int column, int rows)
{
    std::vector<SortKey> keys(rows);
    QStringList texts;
    std::vector<int> textRows;
    for (int i = 0; i < rows; ++i) {
        const QString text = table.cell(i + 1, column);
        if (isBlank(text))
            continue;
        if (const auto number = numberOf(text)) {
            keys[i] = {kkNumber, *number};
        } else if (const auto time = DateTimeTextToMSecs(text)) {
            keys[i] = {kkTime, double(*time)};
        } else {
            texts.append(text);
            textRows.push_back(i);
        }
    }
    const std::vector<double> ranks = textRanks(texts);
    for (size_t t = 0; t < textRows.size(); ++t)
        keys[textRows[t]] = {kkText, ranks[t]};
    return keys;
}

void markTitle(JournalTable &table, int column, const QStringList &baseTitles, bool descending)
{
    table.setTitles(baseTitles);
    table.setCell(0, column, baseTitles.value(column) + (descending ? kDescendingMark : kAscendingMark));
}

} // namespace

void SortByTitleClick(JournalTable &table, int column, const QStringList &baseTitles)
{
    if (column < 0 || column >= JournalTable::kColumns)
        return;
    const QString title = table.cell(0, column);
    const bool descending = title.contains(u'(') && title.contains(QStringLiteral("(A)"));
    markTitle(table, column, baseTitles, descending);

    const int rows = std::max(table.rowCount() - 1, 0);
    const std::vector<SortKey> keys = keysOf(table, column, rows);
    QVector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    const auto firstFilled = std::stable_partition(
        order.begin(), order.end(), [&](int i) { return keys[i].kind == kkBlank; });
    const bool enoughToSort = order.end() - firstFilled >= 2;
    if (enoughToSort) {
        std::stable_sort(firstFilled, order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        if (descending)
            std::reverse(order.begin(), order.end());
    }
    for (int &row : order)
        ++row;
    table.reorderRows(order);
}
