#pragma once

#include <QByteArray>
#include <QSaveFile>

// Card files are replaced whole: written to a QSaveFile (a temporary file
// beside the target) that takes the target's place only on commit. The file
// is opened unbuffered so that a short write on a full card shows at once
// instead of being lost in a buffer that commit would not report.

// Opens file for writing; false on failure (file.errorString() says why).
bool OpenForReplace(QSaveFile &file);

// Writes all of bytes, retrying after a short write so that the system names
// what stopped it. False on failure (file.errorString() says why).
bool WriteAll(QSaveFile &file, const QByteArray &bytes);
