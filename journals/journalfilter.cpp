// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journalfilter.h"

#include "card/cp1251.h"
#include "journals/calljournal.h"
#include "journals/cellformat.h"
#include "journals/eventjournal.h"
#include "journals/journal.h"
#include "journaltime.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>
#include <string>

namespace {

using Kind = JournalCell::Kind;

constexpr int kColumns = Journal::kColumns;
constexpr int kConcColumn = EventColumn::Conc; // the same in both journals
static_assert(kConcColumn == CallColumn::Conc);
constexpr int kAddressColumn = EventColumn::Address;
static_assert(kAddressColumn == CallColumn::Address);
constexpr int kRowsBetweenPolls = 4096;
constexpr int kKinds = int(Kind::Length) + 1;
// The largest number of digits a number in a cell has (quint64).
constexpr int kMostDigits = std::numeric_limits<quint64>::digits10 + 1;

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

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A text to find, case-folded, and where it lies in the bytes of a cell.
class FoldedText
{
public:
    explicit FoldedText(const QString &text)
    {
        for (const QChar c : text)
            m_units.push_back(c.toCaseFolded().unicode());
    }

    qsizetype size() const { return qsizetype(m_units.size()); }
    char16_t operator[](qsizetype i) const { return m_units[size_t(i)]; }

    // The text lies in bytes with its first character at offset.
    bool matchesAt(QByteArrayView bytes, qsizetype offset) const
    {
        for (qsizetype i = 0; i < size(); ++i) {
            if (kFolded[uchar(bytes[offset + i])] != m_units[size_t(i)])
                return false;
        }
        return true;
    }

    bool isIn(QByteArrayView bytes) const
    {
        for (qsizetype offset = 0; offset + size() <= bytes.size(); ++offset) {
            if (matchesAt(bytes, offset))
                return true;
        }
        return false;
    }

    // The same in the shape of the texts a value's cells take, each digit
    // standing for any digit ("99.99.99 99:99:99").
    bool mayBeIn(QByteArrayView shape) const
    {
        for (qsizetype offset = 0; offset + size() <= shape.size(); ++offset) {
            qsizetype i = 0;
            while (i < size() && (isAsciiDigit(uchar(shape[offset + i])) ? isAsciiDigit(m_units[size_t(i)])
                                                                           : kFolded[uchar(shape[offset + i])] == m_units[size_t(i)]))
                ++i;
            if (i == size())
                return true;
        }
        return false;
    }

private:
    std::u16string m_units;
};

// Cells of each kind of value that show every shape that kind's texts take:
// the widest and narrowest numbers, and the days of a duration from two
// digits to the most.
std::vector<JournalCell> shapesOf(Kind kind)
{
    std::vector<JournalCell> cells;
    switch (kind) {
    case Kind::DateTime:
    case Kind::Date:
        cells.push_back(JournalCell::of(kind, 0));
        break;
    case Kind::Seconds:
    case Kind::Length: {
        qint64 value = 1;
        for (int digits = 1; digits < kMostDigits - 1; ++digits, value *= 10)
            cells.push_back(JournalCell::of(kind, value * 60));
        break;
    }
    case Kind::Span: {
        quint64 days = 1;
        for (int digits = 1; digits < kMostDigits - 5; ++digits, days *= 10)
            cells.push_back(JournalCell::of(kind, qint64(days * kSecondsPerDay)));
        break;
    }
    default:
        break;
    }
    return cells;
}

// Tells whether a text lies in texts made of a prefix and a clock
// "hh:mm:ss" (a time: its day "dd.mm.yy " and its clock; a duration: its
// days "dd дн. " and its clock): within the prefix, looked at once for each
// prefix in turn (rows of one day follow each other); within the clock,
// looked at once for each second of a day, whatever the prefix; or over the
// two, at the places the prefix allows.
class ClockedSearch
{
public:
    ClockedSearch(const FoldedText &text, std::vector<qint8> &inClock) : m_text(text), m_inClock(inClock) {}

    // Whether the text lies in the text whose prefix is numbered key and
    // written by writePrefix(out) (giving the end of what it wrote), and
    // whose clock is seconds of a day.
    template <typename WritePrefix>
    bool isIn(qint64 key, qint64 seconds, WritePrefix &&writePrefix)
    {
        if (!m_prefix || m_prefix->key != key)
            m_prefix = matchPrefix(key, writePrefix);
        if (m_prefix->whole || inClock(seconds))
            return true;
        if (m_prefix->across.empty())
            return false;
        char clock[kClockChars];
        writeClock(clock, seconds);
        return std::any_of(m_prefix->across.begin(), m_prefix->across.end(), [&](qsizetype inPrefix) {
            for (qsizetype i = inPrefix; i < m_text.size(); ++i) {
                if (kFolded[uchar(clock[i - inPrefix])] != m_text[i])
                    return false;
            }
            return true;
        });
    }

private:
    struct Prefix
    {
        qint64 key;
        bool whole; // the text lies in the prefix itself
        // The text's characters that agree with the prefix's end, where the
        // text would start in the prefix and go on into the clock.
        std::vector<qsizetype> across;
    };

    template <typename WritePrefix>
    Prefix matchPrefix(qint64 key, WritePrefix &writePrefix) const
    {
        char text[kSpanChars];
        const QByteArrayView prefix(text, writePrefix(text) - text);
        Prefix match{key, m_text.isIn(prefix), {}};
        for (qsizetype start = 0; start < prefix.size(); ++start) {
            const qsizetype inPrefix = prefix.size() - start;
            if (inPrefix >= m_text.size() || m_text.size() - inPrefix > kClockChars)
                continue;
            qsizetype i = 0;
            while (i < inPrefix && kFolded[uchar(prefix[start + i])] == m_text[i])
                ++i;
            if (i == inPrefix)
                match.across.push_back(inPrefix);
        }
        return match;
    }

    bool inClock(qint64 seconds)
    {
        if (m_text.size() > kClockChars)
            return false;
        qint8 &known = m_inClock[size_t(seconds)];
        if (known < 0) {
            char clock[kClockChars];
            writeClock(clock, seconds);
            known = m_text.isIn(QByteArrayView(clock, kClockChars));
        }
        return known;
    }

    const FoldedText &m_text;
    std::vector<qint8> &m_inClock; // by second of a day: 1 has the text, 0 not, -1 not looked at yet
    std::optional<Prefix> m_prefix; // the one looked at last
};

// Finds a text in any one cell of a row, ignoring case: in the journal's
// texts once each, before any row is looked at; in the text of a value (a
// time, a delay, a duration) only when the text fits the shape of that kind
// of value at all, and then a time or a duration through its parts
// (ClockedSearch), a delay once for each delay up to kKnownSeconds.
class TextSearch
{
public:
    TextSearch(const QString &text, const Journal &journal)
        : m_text(text), m_journal(journal), m_format(journal.texts()),
          m_inClock(size_t(kSecondsPerDay), qint8(-1)), m_times(m_text, m_inClock), m_spans(m_text, m_inClock),
          m_inSeconds(size_t(kKnownSeconds), qint8(-1))
    {
        const JournalTexts &texts = journal.texts();
        m_inText.resize(size_t(texts.count()));
        for (JournalTexts::Id id = 0; id < JournalTexts::Id(texts.count()); ++id)
            m_inAnyText |= (m_inText[id] = m_text.isIn(texts.bytes(id)));
        // The kinds of value whose texts may hold the text, and the columns
        // that hold such values.
        quint32 values = 0;
        for (int kind = 0; kind < kKinds; ++kind) {
            for (const JournalCell &shape : shapesOf(Kind(kind)))
                m_inKind[size_t(kind)] = m_inKind[size_t(kind)] || m_text.mayBeIn(m_format.bytes(shape));
            if (m_inKind[size_t(kind)])
                values |= JournalCell::bit(Kind(kind));
        }
        for (int column = 0; column < kColumns; ++column) {
            if (journal.columnKinds(column) & values)
                m_valueColumns.push_back(column);
        }
    }

    // The row's texts, looked up once; then its values that might hold the
    // text, one by one, up to the first that has it.
    bool isIn(int row)
    {
        if (m_inAnyText) {
            Journal::RowTexts texts;
            const int count = m_journal.rowTexts(row, texts);
            if (std::any_of(texts.begin(), texts.begin() + count, [this](JournalTexts::Id text) { return m_inText[text]; }))
                return true;
        }
        return std::any_of(m_valueColumns.begin(), m_valueColumns.end(),
                           [this, row](int column) { return isInValue(m_journal.cell(row, column)); });
    }

private:
    // Delays up to this are looked at once each: most are.
    static constexpr qint64 kKnownSeconds = 1 << 16;

    // A cell's value; its texts (rowTexts) were looked at already.
    bool isInValue(const JournalCell &cell)
    {
        if (cell.text != JournalTexts::kEmpty || !m_inKind[size_t(cell.kind)])
            return false;
        switch (cell.kind) {
        case Kind::DateTime: {
            const qint64 day = cell.value >= 0 ? cell.value / kMSecsPerDay : (cell.value + 1) / kMSecsPerDay - 1;
            return m_times.isIn(day, (cell.value - day * kMSecsPerDay) / kMSecsPerSecond, [day](char *out) {
                return writeDateTime(out, day * kMSecsPerDay) - kClockChars; // its day, without the clock
            });
        }
        case Kind::Span: {
            const qint64 days = cell.value / kSecondsPerDay;
            return m_spans.isIn(days, cell.value % kSecondsPerDay, [days](char *out) {
                return writeSpan(out, quint64(days * kSecondsPerDay)) - kClockChars;
            });
        }
        case Kind::Seconds:
            if (cell.value >= 0 && cell.value < kKnownSeconds) {
                qint8 &known = m_inSeconds[size_t(cell.value)];
                if (known < 0)
                    known = m_text.isIn(m_format.bytes(cell));
                return known;
            }
            return m_text.isIn(m_format.bytes(cell));
        default:
            return m_text.isIn(m_format.bytes(cell));
        }
    }

    const FoldedText m_text;
    const Journal &m_journal;
    CellFormat m_format;
    std::vector<char> m_inText; // by text
    bool m_inAnyText = false;
    std::vector<int> m_valueColumns; // whose values may hold the text
    std::array<bool, kKinds> m_inKind{};
    std::vector<qint8> m_inClock;
    ClockedSearch m_times;
    ClockedSearch m_spans;
    std::vector<qint8> m_inSeconds; // by delay, as m_inClock
};

// The text a cell must hold exactly, as the journal's texts know it; none
// when they do not hold it, and no cell can.
std::optional<JournalTexts::Id> exactText(const Journal &journal, const QString &text)
{
    QByteArray bytes(text.size(), '\0');
    if (!Cp1251::encodeExact(text, bytes.data()))
        return std::nullopt;
    return journal.texts().find(bytes);
}

// Every condition of a filter but the text, ready to test rows.
class RowConditions
{
public:
    RowConditions(const JournalFilter &filter, const Journal &journal)
        : m_filter(filter), m_journal(journal), m_concentrator(exactText(journal, filter.concentrator)),
          m_address(exactText(journal, filter.address))
    {
    }

    bool met(int row) const
    {
        if (!m_filter.concentrator.isEmpty() && !holds(row, kConcColumn, m_concentrator))
            return false;
        if (!m_filter.address.isEmpty() && !holds(row, kAddressColumn, m_address))
            return false;
        return kindMet(row) && directionMet(row);
    }

private:
    bool holds(int row, int column, const std::optional<JournalTexts::Id> &text) const
    {
        const JournalCell cell = m_journal.cell(row, column);
        return text && cell.kind == Kind::Text && cell.text == *text;
    }

    bool kindMet(int row) const
    {
        switch (m_filter.kind) {
        case JournalFilter::Kind::Any:
            return true;
        case JournalFilter::Kind::System:
            return m_journal.rowKind(row) == RowKind::SystemEvent;
        case JournalFilter::Kind::Faults:
            return m_journal.rowKind(row) == RowKind::ConcentratorFault;
        case JournalFilter::Kind::Sensors:
            return m_journal.rowKind(row) == RowKind::SensorSignal;
        }
        return false;
    }

    bool directionMet(int row) const
    {
        switch (m_filter.direction) {
        case JournalFilter::Direction::Any:
            return true;
        case JournalFilter::Direction::Outgoing:
            return m_journal.rowKind(row) == RowKind::OutgoingCall;
        case JournalFilter::Direction::Incoming:
            return m_journal.rowKind(row) == RowKind::IncomingCall;
        }
        return false;
    }

    const JournalFilter &m_filter;
    const Journal &m_journal;
    const std::optional<JournalTexts::Id> m_concentrator;
    const std::optional<JournalTexts::Id> m_address;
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

QVector<int> filterRows(const Journal &journal, const JournalFilter &filter, const std::function<bool()> &isCancelled)
{
    const int rows = journal.rowCount();
    if (filter.keepsAll()) {
        QVector<int> all(rows);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    const RowConditions conditions(filter, journal);
    TextSearch search(filter.text, journal);
    const bool anyText = filter.text.isEmpty();
    QVector<int> kept;
    for (int row = 0; row < rows; ++row) {
        if (row % kRowsBetweenPolls == kRowsBetweenPolls - 1 && isCancelled && isCancelled())
            break;
        if (conditions.met(row) && (anyText || search.isIn(row)))
            kept.append(row);
    }
    return kept;
}

QStringList concentratorNumbers(const Journal &journal)
{
    std::vector<bool> seen(size_t(journal.texts().count()));
    QStringList numbers;
    for (int row = 0; row < journal.rowCount(); ++row) {
        const JournalCell cell = journal.cell(row, kConcColumn);
        if (cell.kind != Kind::Text || cell.text == JournalTexts::kEmpty || seen[cell.text])
            continue;
        seen[cell.text] = true;
        numbers.append(journal.texts().text(cell.text));
    }
    std::sort(numbers.begin(), numbers.end(), concentratorBefore);
    return numbers;
}
