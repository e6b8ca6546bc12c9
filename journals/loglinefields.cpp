// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/loglinefields.h"

#include "card/cardinteger.h"
#include "card/cp1251.h"

#include <QtEndian>

namespace {

// The code unit at i of a text or of its code page 1251 bytes: the blanks,
// controls and digits the fields are cut at and read from are the same in
// both.
char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return uchar(text[i]);
}

template <typename View>
bool isBlankOrControl(View text, qsizetype i)
{
    return unitAt(text, i) <= u' ';
}

template <typename View>
View trimmedLeft(View text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlankOrControl(text, i))
        ++i;
    return text.sliced(i);
}

template <typename View>
View trimmed(View text)
{
    text = trimmedLeft(text);
    qsizetype n = text.size();
    while (n > 0 && isBlankOrControl(text, n - 1))
        --n;
    return text.first(n);
}

// The first blank of [at, end), or end. Fields are short: a plain scan beats
// a search call.
const QChar *firstBlank(const QChar *at, const QChar *end)
{
    while (at != end && *at != u' ')
        ++at;
    return at;
}

// The same over bytes, eight at a time while they last: the assemblies cut
// every line of the logs.
const char *firstBlank(const char *at, const char *end)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kBlanks = kOnes * quint64(' ');
    for (; end - at >= 8; at += 8) {
        const quint64 zeroAtBlank = qFromLittleEndian<quint64>(at) ^ kBlanks;
        // The lowest high bit set marks the first zero byte (a borrow only
        // ever marks bytes above it).
        const quint64 zeros = (zeroAtBlank - kOnes) & ~zeroAtBlank & (kOnes << 7);
        if (zeros)
            return at + qCountTrailingZeroBits(zeros) / 8;
    }
    while (at != end && *at != ' ')
        ++at;
    return at;
}

// takeField at one blank, on a view.
template <typename View>
View cutAtBlank(View &rest)
{
    const qsizetype pos = firstBlank(rest.data(), rest.data() + rest.size()) - rest.data();
    if (pos == rest.size()) {
        const View field = rest;
        rest = View();
        return field;
    }
    const View field = rest.first(pos);
    rest = rest.sliced(pos + 1);
    return field;
}

std::optional<qint32> integerOf(QStringView field)
{
    return parseCardInteger(field);
}

std::optional<qint32> integerOf(QByteArrayView field)
{
    return parseCardInteger(Cp1251::decode(field.data(), field.size()));
}

template <typename View>
quint8 lowByteOf(View field)
{
    // Nearly every kind and state is one digit.
    if (field.size() == 1 && unitAt(field, 0) >= u'0' && unitAt(field, 0) <= u'9')
        return quint8(unitAt(field, 0) - u'0');
    return quint8(integerOf(field).value_or(0));
}

} // namespace

template <typename View>
LogLineFieldsOf<View> LogLineFieldsOf<View>::parse(View line)
{
    LogLineFieldsOf fields;
    View rest = line;
    fields.time = cutAtBlank(rest);
    fields.concentrator = cutAtBlank(rest);
    fields.concentratorChannel = cutAtBlank(rest);
    fields.type = RecordType(lowByteOf(cutAtBlank(rest)));
    fields.signal = cutAtBlank(rest);
    fields.signalState = SignalState(lowByteOf(fields.signal));
    fields.direction = CallDirection(fields.signalState);
    switch (fields.type) {
    case RecordType::Call:
        fields.recording = cutAtBlank(rest);
        rest = trimmedLeft(rest);
        fields.address = cutAtBlank(rest);
        fields.channel = trimmed(rest);
        break;
    case RecordType::Sensor:
        fields.address = cutAtBlank(rest);
        fields.channel = trimmed(rest);
        break;
    case RecordType::TimeChange:
        fields.note = rest;
        break;
    default:
        break;
    }
    return fields;
}

template struct LogLineFieldsOf<QStringView>;
template struct LogLineFieldsOf<QByteArrayView>;
