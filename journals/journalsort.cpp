// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalsort.h"

#include "journaltime.h"
#include "journaltable.h"

#include <QCollator>
#include <QVarLengthArray>

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

const QString kAscendingMark = QStringLiteral(" (A)");
const QString kDescendingMark = QStringLiteral(" (D)");
constexpr int kTypicalCellChars = 64;
constexpr int kExactDigits = 15; // fewer than 2^53: whole and exact as a double

// Numbers first, then date-times, then other text: one total order, so that
// a column mixing them still sorts soundly; within a kind, by value, and
// equal keys by row, which keeps equal cells in their order.
enum KeyKind : quint8 { kkBlank, kkNumber, kkTime, kkText };

struct SortItem
{
    double value = 0; // the number, the time in milliseconds or the text's rank
    int row = 0;      // data row, from 0
    KeyKind kind = kkBlank;
};

bool operator<(const SortItem &a, const SortItem &b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind;
    if (a.value != b.value)
        return a.value < b.value;
    return a.row < b.row;
}

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= u' '; });
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Digits only, read without the general conversion: most number cells are
// delays and concentrator numbers.
double wholeNumber(QStringView digits, bool negative)
{
    qint64 value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return double(negative ? -value : value);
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
    if (i == text.size() && i - digitsStart <= kExactDigits)
        return wholeNumber(text.mid(digitsStart), text[0] == u'-');
    const qsizetype comma = i < text.size() && text[i] == u',' ? i : -1;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        const qsizetype fractionStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fractionStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    if (comma < 0)
        return text.toDouble();
    QVarLengthArray<QChar, kTypicalCellChars> dotted(text.begin(), text.end());
    dotted[comma] = u'.';
    return QStringView(dotted.constData(), dotted.size()).toDouble();
}

// The items of the text cells ranked by the user's collation ignoring case,
// texts with equal keys sharing a rank.
class TextRanks
{
public:
    TextRanks() : m_collator(QLocale())
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    // Notes the text of item, kept only when it was not seen before.
    void add(const QString &text, int item)
    {
        auto found = m_slots.find(viewOf(text));
        if (found == m_slots.end()) {
            m_texts.push_back(text); // its characters stay put while m_texts grows
            found = m_slots.emplace(viewOf(m_texts.back()), int(m_texts.size() - 1)).first;
        }
        m_items.push_back({item, found->second});
    }

    // One collation key per distinct text: most cells repeat, and a column
    // of many distinct texts costs keys in proportion, not comparisons.
    void rankInto(std::vector<SortItem> &items) const
    {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(m_texts.size());
        // Folded first: the C locale's keys would otherwise keep case.
        for (const QString &text : m_texts)
            keys.push_back(m_collator.sortKey(text.toCaseFolded()));
        std::vector<int> bySlot(keys.size());
        std::iota(bySlot.begin(), bySlot.end(), 0);
        std::sort(bySlot.begin(), bySlot.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
        std::vector<double> rankOfSlot(keys.size());
        for (size_t i = 0; i < bySlot.size(); ++i) {
            const bool tie = i > 0 && keys[bySlot[i - 1]].compare(keys[bySlot[i]]) == 0;
            rankOfSlot[bySlot[i]] = tie ? rankOfSlot[bySlot[i - 1]] : double(i);
        }
        for (const auto &[item, slot] : m_items)
            items[item] = {rankOfSlot[slot], item, kkText};
    }

private:
    QCollator m_collator;
    static std::u16string_view viewOf(const QString &text)
    {
        return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
    }

    std::unordered_map<std::u16string_view, int> m_slots; // text in m_texts -> its place there
    std::vector<QString> m_texts; // the distinct texts, in order of first sight
    std::vector<std::pair<int, int>> m_items; // item (its data row) -> slot
};

// One item per data row, each cell read and parsed once.
std::vector<SortItem> itemsOf(const JournalTable &table, int column, int rows)
{
    std::vector<SortItem> items(rows);
    TextRanks texts;
    table.readColumn(column, [&](int row, const QString &text) {
        const int i = row - 1;
        items[i].row = i;
        if (isBlank(text))
            return;
        // Numbers and date-times start with a digit or a sign after blanks;
        // most text is told apart by its first character.
        const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
        const bool mayBeNumeric = first != text.cend() && (isDigit(*first) || *first == u'-' || *first == u'+');
        if (const auto number = mayBeNumeric ? numberOf(text) : std::nullopt)
            items[i] = {*number, i, kkNumber};
        else if (const auto time = mayBeNumeric ? dateTimeTextToMSecs(text) : std::nullopt)
            items[i] = {double(*time), i, kkTime};
        else
            texts.add(text, i);
    });
    texts.rankInto(items);
    return items;
}

} // namespace

bool sortsDescending(const QString &title)
{
    return title.contains(u'(') && title.contains(QStringLiteral("(A)"));
}

QStringList markedTitles(const QStringList &baseTitles, int column, bool descending)
{
    QStringList titles = baseTitles;
    if (column >= 0 && column < titles.size())
        titles[column] += descending ? kDescendingMark : kAscendingMark;
    return titles;
}

TitleSort titleSort(const QStringList &titles)
{
    for (int column = 0; column < titles.size(); ++column) {
        if (titles[column].endsWith(kAscendingMark))
            return {column, false};
        if (titles[column].endsWith(kDescendingMark))
            return {column, true};
    }
    return {};
}

QVector<int> sortedRows(const JournalTable &table, int column, bool descending)
{
    const int rows = table.dataRowCount();
    QVector<int> order(rows);
    if (column < 0 || column >= JournalTable::kColumns) {
        std::iota(order.begin(), order.end(), 1);
        return order;
    }
    std::vector<SortItem> items = itemsOf(table, column, rows);
    std::sort(items.begin(), items.end());
    std::transform(items.begin(), items.end(), order.begin(), [](const SortItem &item) { return item.row + 1; });
    const auto filled = std::count_if(items.begin(), items.end(), [](const SortItem &item) { return item.kind != kkBlank; });
    if (descending && filled >= 2)
        std::reverse(order.begin(), order.end());
    return order;
}

void sortByTitle(JournalTable &table, int column, const QStringList &baseTitles)
{
    if (column < 0 || column >= JournalTable::kColumns)
        return;
    const bool descending = sortsDescending(table.cell(0, column));
    table.setTitles(markedTitles(baseTitles, column, descending));
    table.reorderRows(sortedRows(table, column, descending));
}
