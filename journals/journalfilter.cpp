// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalfilter.h"

#include "calljournal.h"
#include "cp1251.h"
#include "eventjournal.h"
#include "journaltable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

constexpr int kColumns = JournalTable::kColumns;
constexpr int kConcColumn = EventColumn::Conc; // the same in both journals
static_assert(kConcColumn == CallColumn::Conc);
constexpr int kAddressColumn = EventColumn::Address;
static_assert(kAddressColumn == CallColumn::Address);
constexpr int kRowsBetweenPolls = 4096;

using StoredRow = JournalTable::StoredRow;

// Each byte of the code page as case-insensitive matching sees it: its
// character case-folded, as QString compares ignoring case.
const std::array<char16_t, 256> kFolded = [] {
    std::array<char16_t, 256> folded{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        folded[b] = Cp1251::decode(&byte, 1).front().toCaseFolded().unicode();
    }
    return folded;
}();

// One text a cell may hold exactly, in both forms rows store.
class CellText
{
public:
    explicit CellText(const QString &text) : m_text(text), m_bytes(text.size(), '\0')
    {
        m_narrow = Cp1251::encodeExact(text, m_bytes.data());
    }

    bool isIn(const StoredRow &row, int column) const
    {
        if (row.units)
            return row.wideCell(column) == m_text;
        return m_narrow && row.narrowCell(column) == m_bytes;
    }

private:
    QString m_text;
    QByteArray m_bytes;
    bool m_narrow = false; // the code page holds the text
};

// How often each byte occurs in a sample of the table's narrow rows.
std::array<qint64, 256> byteCounts(const JournalTable &table)
{
    constexpr int kSampledRows = 4096;
    std::array<qint64, 256> counts{};
    const int rows = table.rowCount();
    const int step = std::max(1, rows / kSampledRows);
    for (int row = 1; row < rows; row += step) {
        const StoredRow stored = table.storedRow(row);
        if (stored.bytes) {
            for (quint32 i = 0; i < stored.size(); ++i)
                ++counts[uchar(stored.bytes[i])];
        }
    }
    return counts;
}

// Finds a text in any one cell of a row, ignoring case. A narrow row is
// searched with memchr for the bytes that fold to one character of the text
// (two at most for a letter): the character whose bytes are rarest in the
// table, so that a date's digits, which fill every row, are looked at least.
class TextMatcher
{
public:
    TextMatcher(const QString &text, const JournalTable &table) : m_text(text)
    {
        for (const QChar c : text)
            m_folded.push_back(c.toCaseFolded().unicode());
        if (m_folded.empty())
            return;
        const std::array<qint64, 256> counts = byteCounts(table);
        qint64 rarest = std::numeric_limits<qint64>::max();
        for (size_t i = 0; i < m_folded.size(); ++i) {
            std::string bytes;
            qint64 count = 0;
            for (int b = 0; b < 256; ++b) {
                if (kFolded[b] == m_folded[i]) {
                    bytes.push_back(char(b));
                    count += counts[b];
                }
            }
            if (count < rarest) {
                rarest = count;
                m_anchor = i;
                m_anchorBytes = bytes;
            }
        }
    }

    bool isIn(const StoredRow &row) const
    {
        return row.units ? isInWide(row) : isInNarrow(row);
    }

private:
    bool isInNarrow(const StoredRow &row) const
    {
        const qsizetype length = qsizetype(m_folded.size());
        if (length == 0 || row.size() < length)
            return false;
        // The anchor can lie only where the whole text fits around it.
        const char *const begin = row.bytes;
        const char *const first = begin + m_anchor;
        const char *const last = begin + row.size() - length + m_anchor;
        for (const char anchor : m_anchorBytes) {
            for (const char *at = first; at <= last; ++at) {
                at = static_cast<const char *>(std::memchr(at, anchor, size_t(last - at + 1)));
                if (!at)
                    break;
                const char *start = at - m_anchor;
                if (matchesAt(start) && withinOneCell(row, quint32(start - begin)))
                    return true;
            }
        }
        return false;
    }

    bool matchesAt(const char *start) const
    {
        const auto *bytes = reinterpret_cast<const uchar *>(start);
        for (size_t i = 0; i < m_folded.size(); ++i) {
            if (kFolded[bytes[i]] != m_folded[i])
                return false;
        }
        return true;
    }

    bool withinOneCell(const StoredRow &row, quint32 at) const
    {
        int column = 0;
        while (row.ends[column] <= at)
            ++column;
        return at + m_folded.size() <= row.ends[column];
    }

    bool isInWide(const StoredRow &row) const
    {
        for (int column = 0; column < kColumns; ++column) {
            if (row.wideCell(column).contains(m_text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    QString m_text;
    std::u16string m_folded;
    size_t m_anchor = 0;        // the character of the text searched for first
    std::string m_anchorBytes;  // the bytes that fold to it
};

// Every condition of a filter but the text, ready to test rows.
class RowConditions
{
public:
    explicit RowConditions(const JournalFilter &filter)
        : m_filter(filter), m_concentrator(filter.concentrator), m_address(filter.address), m_system(kSystemAddress),
          m_faults(kConcentratorAddress), m_outgoing(kOutgoingCall), m_incoming(kIncomingCall)
    {
    }

    bool met(const StoredRow &row) const
    {
        if (!m_filter.concentrator.isEmpty() && !m_concentrator.isIn(row, kConcColumn))
            return false;
        if (!m_filter.address.isEmpty() && !m_address.isIn(row, kAddressColumn))
            return false;
        return kindMet(row) && directionMet(row);
    }

private:
    bool kindMet(const StoredRow &row) const
    {
        switch (m_filter.kind) {
        case JournalFilter::Kind::Any:
            return true;
        case JournalFilter::Kind::System:
            return m_system.isIn(row, EventColumn::Address);
        case JournalFilter::Kind::Faults:
            return m_faults.isIn(row, EventColumn::Address);
        case JournalFilter::Kind::Sensors:
            return !m_system.isIn(row, EventColumn::Address) && !m_faults.isIn(row, EventColumn::Address);
        }
        return false;
    }

    bool directionMet(const StoredRow &row) const
    {
        switch (m_filter.direction) {
        case JournalFilter::Direction::Any:
            return true;
        case JournalFilter::Direction::Outgoing:
            return m_outgoing.isIn(row, CallColumn::Direction);
        case JournalFilter::Direction::Incoming:
            return m_incoming.isIn(row, CallColumn::Direction);
        }
        return false;
    }

    const JournalFilter &m_filter;
    CellText m_concentrator;
    CellText m_address;
    CellText m_system;
    CellText m_faults;
    CellText m_outgoing;
    CellText m_incoming;
};

// Numbers by value, then other text in code order.
bool concentratorBefore(const QString &a, const QString &b)
{
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong aValue = a.toLongLong(&aNumber);
    const qlonglong bValue = b.toLongLong(&bNumber);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber && aValue != bValue)
        return aValue < bValue;
    return a < b;
}

} // namespace

bool JournalFilter::keepsAll() const
{
    return text.isEmpty() && concentrator.isEmpty() && address.isEmpty() && kind == Kind::Any && direction == Direction::Any;
}

bool JournalFilter::operator==(const JournalFilter &other) const
{
    return text == other.text && concentrator == other.concentrator && address == other.address
        && kind == other.kind
        && direction == other.direction;
}

QVector<int> filterRows(const JournalTable &table, const JournalFilter &filter, const std::function<bool()> &isCancelled)
{
    const int rows = table.rowCount();
    if (filter.keepsAll()) {
        QVector<int> all(std::max(rows - 1, 0));
        std::iota(all.begin(), all.end(), 1);
        return all;
    }
    const RowConditions conditions(filter);
    const TextMatcher matcher(filter.text, table);
    const bool anyText = filter.text.isEmpty();
    QVector<int> kept;
    for (int row = 1; row < rows; ++row) {
        if (row % kRowsBetweenPolls == 0 && isCancelled && isCancelled())
            break;
        const StoredRow stored = table.storedRow(row);
        if (stored.written() && conditions.met(stored) && (anyText || matcher.isIn(stored)))
            kept.append(row);
    }
    return kept;
}

QStringList concentratorNumbers(const JournalTable &table)
{
    std::set<QString> distinct;
    std::unordered_set<std::string_view> seenBytes; // narrow cells, most of them: decoded once each
    for (int row = 1; row < table.rowCount(); ++row) {
        const StoredRow stored = table.storedRow(row);
        if (!stored.written())
            continue;
        if (stored.cellSize(kConcColumn) == 0)
            continue;
        if (stored.units) {
            distinct.insert(stored.wideCell(kConcColumn).toString());
        } else {
            const QByteArrayView cell = stored.narrowCell(kConcColumn);
            if (seenBytes.insert(std::string_view(cell.data(), size_t(cell.size()))).second)
                distinct.insert(Cp1251::decode(cell.data(), cell.size()));
        }
    }
    QStringList numbers(distinct.begin(), distinct.end());
    std::sort(numbers.begin(), numbers.end(), concentratorBefore);
    return numbers;
}
