// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cardinteger.h"

namespace {

// Reads a card's number in one pass: parseCardInteger takes off spaces, one sign and a hexadecimal
// prefix, in that order, then hands each character left to digitValue, whose -1 rejects the whole
// text.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    return v < base ? v : -1;
}

} // namespace

std::optional<qint32> parseCardInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A lone sign or prefix, such as "-" or "0x", gives nothing here instead of reading as 0.
    if (i >= text.size())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" reads, "2147483648" does not. Tested
    // after every digit, the limit also keeps the next multiplication from overflowing 64 bits.
    const qint64 limit = negative ? qint64(1) << 31 : (qint64(1) << 31) - 1;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        value = value * base + d;
        if (value > limit)
            return std::nullopt;
    }
    return qint32(negative ? -value : value);
}

QString notAnIntegerMessage(const QString &text)
{
    return kNotAnIntegerMessage.arg(text);
}
