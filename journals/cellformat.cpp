// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/cellformat.h"

#include "card/cp1251.h"
#include "journaltime.h"

// Turns journal cells into code page 1251 bytes. A stored text comes back as a view of the
// journal's own bytes, while a value is written into the object's one 48-char buffer, which the
// assertion keeps large enough for the two longest forms. Decoding and column sizing both go
// through the same writer, so a column is sized by the form its cells really take.
static_assert(kSpanChars <= 48 && kDateTimeChars <= 48);

QByteArrayView CellFormat::bytes(const JournalCell &cell)
{
    using Kind = JournalCell::Kind;
    char *const start = m_buffer.data();
    char *end = start;
    // A text set on a value cell wins over the value: a time the log wrote unusually is shown as
    // written.
    if (cell.kind != Kind::Empty && cell.text != JournalTexts::kEmpty)
        return m_texts.bytes(cell.text); // a text, or one shown for a value
    switch (cell.kind) {
    case Kind::Empty:
    case Kind::Text:
        return QByteArrayView();
    case Kind::DateTime:
        end = writeDateTime(start, cell.value);
        break;
    case Kind::Date:
        end = writeDate(start, cell.value);
        break;
    case Kind::Seconds:
        end = writeDecimal(start, quint64(cell.value));
        break;
    case Kind::Span:
        end = writeSpan(start, quint64(cell.value));
        break;
    case Kind::Length:
        // Minutes are not folded into hours: 125 gives "2:05", 3725 gives "62:05".
        end = writeDecimal(start, quint64(cell.value) / 60);
        *end++ = ':';
        end = writeDecimal(end, quint64(cell.value) % 60, 2);
        break;
    }
    return QByteArrayView(start, end - start);
}

QString CellFormat::widestUsual(JournalCell::Kind kind)
{
    using Kind = JournalCell::Kind;
    constexpr qint64 kLastSecondOfDay = kSecondsPerDay - 1;
    const qint64 day = dateToMSecs(QDate(2028, 12, 28));
    qint64 value = 0;
    switch (kind) {
    case Kind::Empty:
    case Kind::Text:
        return QString();
    case Kind::DateTime:
        value = day + kLastSecondOfDay * kMSecsPerSecond;
        break;
    case Kind::Date:
        value = day;
        break;
    case Kind::Seconds:
        value = 99999;
        break;
    case Kind::Span:
        value = 99 * kSecondsPerDay + kLastSecondOfDay;
        break;
    case Kind::Length:
        value = 99 * 60 + 59;
        break;
    }
    const JournalTexts none;
    return CellFormat(none).text(JournalCell::of(kind, value));
}

QString CellFormat::text(const JournalCell &cell)
{
    // The decoded string is a copy, so it outlives the buffer's next use.
    const QByteArrayView view = bytes(cell);
    return Cp1251::decode(view.data(), view.size());
}
