// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtEndian>

// A canonical 44-byte WAV header with the two fields the journal reads.
inline QByteArray wavHeader(quint32 byteRate, quint32 dataSize)
{
    QByteArray bytes("RIFF\0\0\0\0WAVEfmt ", 16);
    bytes.resize(44);
    qToLittleEndian<quint32>(16, bytes.data() + 16);
    qToLittleEndian<quint16>(1, bytes.data() + 20);
    qToLittleEndian<quint16>(1, bytes.data() + 22);
    qToLittleEndian<quint32>(byteRate, bytes.data() + 24);
    qToLittleEndian<quint32>(byteRate, bytes.data() + 28);
    qToLittleEndian<quint16>(1, bytes.data() + 32);
    qToLittleEndian<quint16>(8, bytes.data() + 34);
    bytes.replace(36, 4, "data");
    qToLittleEndian<quint32>(dataSize, bytes.data() + 40);
    return bytes;
}

// A WAV file: the header claiming dataSize, followed by held bytes of silence.
inline QByteArray wavFile(quint32 byteRate, quint32 dataSize, quint32 held)
{
    return wavHeader(byteRate, dataSize) + QByteArray(qsizetype(held), '\0');
}

// A WAV file holding the data its header claims.
inline QByteArray wavFile(quint32 byteRate, quint32 dataSize)
{
    return wavFile(byteRate, dataSize, dataSize);
}
