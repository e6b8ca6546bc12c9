// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardpath.h"

#include <QByteArray>
#include <QString>

// Reads a card text file in code page 1251, line by line or integer by
// integer. The whole file is read and closed by the constructor, which throws
// CardError naming the file and the reason (loadBytes) when it cannot be
// opened or read, or is no regular file of the card. The second constructor
// reads a file's bytes already in memory; path only names it in errors.
class LineReader
{
public:
    explicit LineReader(const CardPath &path);
    LineReader(const QByteArray &bytes, const QString &path);

    bool atEnd() const { return m_pos >= m_text.size(); }

    // The current line without its end (LF or CR LF); a CR not followed by LF
    // is dropped from the text. Moves past the line end.
    QString readLine();

    // Skips characters up to " " (blanks, CR, LF), then converts the run of
    // up to 32 characters above " ". Gives 0 at the end of the file; throws
    // CardError 'Файл "<name>": Invalid numeric input' (inFileError) when the
    // run is not an integer.
    qint32 readInteger();

private:
    QString m_path;
    QString m_text;
    qsizetype m_pos = 0;
};
