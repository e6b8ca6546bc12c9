// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardpath.h"

#include <QByteArray>
#include <QString>

// Writes a card text file in code page 1251 ("?" for what it cannot hold).
// The text is gathered in memory and replaces the target only in commit():
// a writer destroyed without a successful commit (an error on the way, a
// full or pulled card) leaves the old file as it was. commit() throws
// CardError naming the file and the system's reason (replaceFile). A writer
// made without a path only gathers the bytes, for bytes() to give them.
class LineWriter
{
public:
    LineWriter() = default;
    explicit LineWriter(CardPath path) : m_path(std::move(path)) {}

    void write(const QString &text);
    void writeLineEnd();
    void writeLine(const QString &text)
    {
        write(text);
        writeLineEnd();
    }

    void commit();
    const QByteArray &bytes() const { return m_bytes; }

private:
    CardPath m_path{QString()};
    QByteArray m_bytes;
};
