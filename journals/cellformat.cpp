// SPDX-License-Identifier: GPL-3.0-or-later
#include "cellformat.h"

#include "cp1251.h"
#include "journaltime.h"

static_assert(kSpanChars <= 48 && kDateTimeChars <= 48);

QByteArrayView CellFormat::bytes(const JournalCell &cell)
{
    using Kind = JournalCell::Kind;
    char *const start = m_buffer.data();
    char *end = start;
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
        end = writeDecimal(start, quint64(cell.value) / 60);
        *end++ = ':';
        end = writeDecimal(end, quint64(cell.value) % 60, 2);
        break;
    }
    return QByteArrayView(start, end - start);
}

QString CellFormat::text(const JournalCell &cell)
{
    const QByteArrayView view = bytes(cell);
    return Cp1251::decode(view.data(), view.size());
}
