// SPDX-License-Identifier: GPL-3.0-or-later
#include "loglinefields.h"

#include "cardinteger.h"

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

QStringView trimmedLeft(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlankOrControl(text[i]))
        ++i;
    return text.mid(i);
}

QStringView trimmed(QStringView text)
{
    text = trimmedLeft(text);
    qsizetype n = text.size();
    while (n > 0 && isBlankOrControl(text[n - 1]))
        --n;
    return text.left(n);
}

// takeField at one blank, on a view. Fields are short: a plain scan beats a search call.
QStringView cutAtBlank(QStringView &rest)
{
    qsizetype pos = 0;
    while (pos < rest.size() && rest[pos] != u' ')
        ++pos;
    if (pos == rest.size())
        pos = -1;
    QStringView field = pos < 0 ? rest : rest.left(pos);
    rest = pos < 0 ? QStringView() : rest.mid(pos + 1);
    return field;
}

quint8 lowByteOf(QStringView field)
{
    // Nearly every kind and state is one digit.
    if (field.size() == 1 && field[0].unicode() >= u'0' && field[0].unicode() <= u'9')
        return quint8(field[0].unicode() - u'0');
    return quint8(parseCardInteger(field).value_or(0));
}

} // namespace

LogLineFields LogLineFields::parse(QStringView line)
{
    LogLineFields fields;
    QStringView rest = line;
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
