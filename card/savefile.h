#pragma once

#include <QByteArray>
#include <QString>

// Card files are replaced whole: written to a temporary file beside the target
// (QSaveFile) that takes the target's place only when complete, so that a
// full, pulled or read-only card leaves the old file as it was. The temporary
// file is written unbuffered, so that a short write on a full card shows at
// once instead of being lost in a buffer that the commit would not report.

// Replaces the file at path with bytes. Empty on success, else the system's
// reason; the old file then stays as it was.
QString TryReplaceFile(const QString &path, const QByteArray &bytes);

// The same, throwing CardError "Не удалось сохранить файл "<path>": <reason>"
// on failure: the one message of every card file that cannot be saved.
void ReplaceFile(const QString &path, const QByteArray &bytes);
