// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalsort.h"

#include "journals/journal.h"
#include "journaltime.h"

#include <QCollator>
#include <QVarLengthArray>

#include <algorithm>
#include <numeric>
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

struct SortKey
{
    double value = 0; // the number, the time in milliseconds or the text's rank
    KeyKind kind = kkBlank;
};

struct SortItem
{
    SortKey key;
    int row = 0;
};

bool operator<(const SortItem &a, const SortItem &b)
{
    if (a.key.kind != b.key.kind)
        return a.key.kind < b.key.kind;
    if (a.key.value != b.key.value)
        return a.key.value < b.key.value;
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

// Digits only, read without the general conversion: most number texts are
// concentrator numbers.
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

// The sort keys of a journal's texts, each text's found once however many
// rows hold it: blank, a number, a date-time, or its rank among the other
// texts by the user's collation ignoring case, texts with equal collation
// keys sharing a rank.
class TextKeys
{
public:
    explicit TextKeys(const JournalTexts &texts)
        : m_texts(texts), m_keys(size_t(texts.count())), m_seen(size_t(texts.count()))
    {
    }

    // Notes a text that a cell of the column holds.
    void add(JournalTexts::Id id)
    {
        if (!m_seen[id]) {
            m_seen[id] = true;
            m_ids.push_back(id);
        }
    }

    // Works out the keys of the texts noted.
    void rank()
    {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<JournalTexts::Id> others;
        std::vector<QCollatorSortKey> collated;
        for (const JournalTexts::Id id : m_ids) {
            const QString text = m_texts.text(id);
            if (isBlank(text))
                continue; // blank already
            // Numbers and date-times start with a digit or a sign after blanks;
            // most text is told apart by its first character.
            const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
            const bool mayBeNumeric = first != text.cend() && (isDigit(*first) || *first == u'-' || *first == u'+');
            if (const auto number = mayBeNumeric ? numberOf(text) : std::nullopt) {
                m_keys[id] = {*number, kkNumber};
            } else if (const auto time = mayBeNumeric ? dateTimeTextToMSecs(text) : std::nullopt) {
                m_keys[id] = {double(*time), kkTime};
            } else {
                // Folded first: the C locale's keys would otherwise keep case.
                others.push_back(id);
                collated.push_back(collator.sortKey(text.toCaseFolded()));
            }
        }
        std::vector<size_t> order(others.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return collated[a].compare(collated[b]) < 0; });
        double rank = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const bool tie = i > 0 && collated[order[i - 1]].compare(collated[order[i]]) == 0;
            rank = tie ? rank : double(i);
            m_keys[others[order[i]]] = {rank, kkText};
        }
    }

    const SortKey &key(JournalTexts::Id id) const { return m_keys[id]; }

private:
    const JournalTexts &m_texts;
    std::vector<SortKey> m_keys; // by text
    std::vector<bool> m_seen;
    std::vector<JournalTexts::Id> m_ids; // the texts of the column
};

// The key of a cell that holds a value rather than a text.
SortKey valueKey(const JournalCell &cell)
{
    using Kind = JournalCell::Kind;
    switch (cell.kind) {
    case Kind::DateTime:
    case Kind::Date:
        return {double(cell.value), kkTime};
    case Kind::Seconds:
    case Kind::Span:
    case Kind::Length:
        return {double(cell.value), kkNumber};
    default:
        return {};
    }
}

} // namespace

QStringList markedTitles(const QStringList &baseTitles, const JournalSort &sort)
{
    QStringList titles = baseTitles;
    if (sort.column >= 0 && sort.column < titles.size())
        titles[sort.column] += sort.descending ? kDescendingMark : kAscendingMark;
    return titles;
}

QVector<int> sortedRows(const Journal &journal, const JournalSort &sort)
{
    const int rows = journal.rowCount();
    QVector<int> order(rows);
    if (sort.column < 0 || sort.column >= Journal::kColumns) {
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    std::vector<SortItem> items(static_cast<size_t>(rows));
    TextKeys texts(journal.texts());
    std::vector<std::pair<int, JournalTexts::Id>> textCells; // rows whose cell is a text, and the text
    for (int row = 0; row < rows; ++row) {
        const JournalCell cell = journal.cell(row, sort.column);
        items[size_t(row)].row = row;
        if (cell.kind == JournalCell::Kind::Text) {
            texts.add(cell.text);
            textCells.emplace_back(row, cell.text);
        } else {
            items[size_t(row)].key = valueKey(cell);
        }
    }
    texts.rank();
    for (const auto &[row, text] : textCells)
        items[size_t(row)].key = texts.key(text);
    std::sort(items.begin(), items.end());
    std::transform(items.begin(), items.end(), order.begin(), [](const SortItem &item) { return item.row; });
    const auto filled = std::count_if(items.begin(), items.end(), [](const SortItem &item) { return item.key.kind != kkBlank; });
    if (sort.descending && filled >= 2)
        std::reverse(order.begin(), order.end());
    return order;
}
