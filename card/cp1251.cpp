// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cp1251.h"

#include <array>

namespace {

// Upper half 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Holds one UTF-16 unit for each of the 256 byte values, filled at compile time, so that decoding
// is a plain lookup without branches or a failure case.
struct DecodeTable
{
    std::array<char16_t, 256> unit{};
    constexpr DecodeTable()
    {
        for (int b = 0; b < 0x80; ++b)
            unit[b] = char16_t(b);
        for (int b = 0x80; b < 0xC0; ++b)
            unit[b] = kHigh[b - 0x80];
        // The Cyrillic run is contiguous: 0xC0 gives U+0410 and 0xFF gives U+044F.
        for (int b = 0xC0; b < 0x100; ++b)
            unit[b] = char16_t(0x0410 + (b - 0xC0));
    }
};

constexpr DecodeTable kDecode;

char encodeUnit(char16_t u)
{
    if (u < 0x80)
        return char(u);
    if (u >= 0x0410 && u <= 0x044F)
        return char(0xC0 + (u - 0x0410));
    // The index in kHigh is the distance from 0x80: U+0401 stands at index 40 and becomes 0xA8.
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] == u)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

namespace Cp1251 {

QByteArray encode(QStringView text)
{
    QByteArray out;
    // An upper bound: each unit gives one byte, except that a surrogate pair gives one byte for
    // two units.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The high half has no byte and already gives the "?"; skipping the low half prevents a
        // second one. A lone surrogate gives one "?" too.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character, one "?"
        out.append(encodeUnit(c.unicode()));
    }
    return out;
}

bool encodeExact(QStringView text, char *out)
{
    const char16_t *units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = units[i];
        char byte;
        if (u < 0x80) {
            byte = char(u);
        } else if (u >= 0x0410 && u <= 0x044F) { // А..я, most of the rest
            byte = char(0xC0 + (u - 0x0410));
        } else {
            byte = encodeUnit(u);
            // A real "?" is below 0x80 and took the first branch, so here it can only mean that no
            // byte was found. Surrogates end here as well, which keeps out[i] in step with
            // units[i].
            if (byte == '?') // u is no "?" here
                return false;
        }
        out[i] = byte;
    }
    return true;
}

QString decode(const char *data, qsizetype size)
{
    // The units may start uninitialized because decodeTo writes all of them.
    QString out(size, Qt::Uninitialized);
    decodeTo(data, size, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

void decodeTo(const char *data, qsizetype size, char16_t *out)
{
    // Plain char may be signed: byte 0xC0 would then index the table at -64.
    const auto *src = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = kDecode.unit[src[i]];
}

} // namespace Cp1251
