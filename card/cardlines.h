// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardpath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Whole-file line lists in code page 1251, the form of concentrator files,
// raw catalogue lines, the daily logs and the CSV export.

// Lines of text: a line ends at CR, LF or CR LF (one end); a last line without
// an end still counts, a final line end adds no empty line; NUL ends the text.
QStringList splitLines(QStringView text);

// Calls onLine(QStringView) for each line of text, by the rules of splitLines,
// without copying: the views live as long as text.
template <typename OnLine>
void forEachLine(QStringView text, OnLine &&onLine)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text = text.left(nul);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        onLine(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        onLine(text.mid(start));
}

// The bytes of a whole file. Throws CardError "Не удалось прочитать файл
// "<path>": <reason>" when it cannot be opened or read, or is refused as no
// regular file or as lying outside its card's folder (openRegularFile).
QByteArray loadBytes(const CardPath &path);

// The bytes of a file up to its first NUL (the end of its text). Throws
// CardError as loadBytes, and with the reason "файл больше <limit> байт" when
// the text runs past limit bytes (no limit when negative): nothing past the
// limit is read, so a damaged file of gigabytes costs no memory.
QByteArray loadTextBytes(const CardPath &path, qint64 limit = -1);

// Reads and decodes a file up to its first NUL, for callers that walk its
// lines with forEachLine. Throws CardError as loadBytes.
QString loadText(const CardPath &path);

// Reads and splits a whole file. Throws CardError as loadBytes.
QStringList readLines(const CardPath &path);

// The lines of a file's bytes, as readLines gives them.
QStringList linesFromBytes(QByteArrayView bytes);

// The bytes writeLines writes: every line followed by CR LF.
QByteArray linesToBytes(const QStringList &lines);

// Writes every line followed by CR LF, replacing the file whole (replaceFile):
// on failure (CardError naming the file and the system's reason) the old file
// is left as it was.
void writeLines(const CardPath &path, const QStringList &lines);
