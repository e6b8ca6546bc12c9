#pragma once

#include <QString>
#include <QStringList>

// Whole-file line lists in code page 1251, the form of concentrator files,
// raw catalogue lines, the daily logs and the CSV export.

// Lines of text: a line ends at CR, LF or CR LF (one end); a last line without
// an end still counts, a final line end adds no empty line; NUL ends the text.
QStringList SplitLines(QStringView text);

// Reads and splits a whole file. Throws CardError naming the file and the
// system's reason when it cannot be opened or read.
QStringList LoadStringList(const QString &path);

// Writes every line followed by CR LF, through a temporary file that replaces
// the target only when complete: on failure (CardError naming the file and the
// system's reason) the old file is left as it was.
void SaveStringList(const QString &path, const QStringList &lines);
