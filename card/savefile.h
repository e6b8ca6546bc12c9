// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/carderror.h"
#include "card/cardpath.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Card files are replaced whole, by the card writer (cardwriter.h): the new
// file takes the target's place only once it is complete and on the medium,
// so that a full, pulled or read-only card leaves the old file as it was.

// Replaces the file at path with bytes. The reason on failure (the step and
// the system's text); the old file then stays as it was, unless the reason
// says that the file was replaced but the medium did not confirm it.
FileFailure tryReplaceFile(const CardPath &path, const QByteArray &bytes);

// The same, throwing CardError "Не удалось сохранить файл "<path>": <reason>"
// on failure: the one message of every card file that cannot be saved. A path
// of a card whose folder is no longer the card opened throws what
// Card::checkForWriting() throws for it (a CardChangedError when configuration
// files changed on the card since it was opened).
void replaceFile(const CardPath &path, const QByteArray &bytes);

// One file of a set written together.
struct FileContents
{
    CardPath path;
    QByteArray bytes;
};

// Replaces every file of files or none, as replaceFile each, throwing its
// message for the first file that fails: every temporary file is written and
// made durable before the first of them takes its target's place, so that a
// full or failing medium leaves all the targets as they were. Only the
// renames themselves come one after another; one failing there (the folder
// taken away meanwhile) leaves the files before it replaced.
void replaceFiles(const QList<FileContents> &files);

// Replaces target with a copy of source, read in pieces from a regular file
// (openRegularFile) and written by the card writer. The reason on failure;
// target then stays as tryReplaceFile leaves it.
FileFailure tryCopyFile(const CardPath &source, const CardPath &target);

// What renameFile did: the reason when something failed, and whether the
// file now bears the new name (the rename went through even when the sync
// after it failed).
struct RenameOutcome
{
    FileFailure failure;
    bool renamed = false;
};

// Renames source to target, both in one folder, relative to that folder's
// descriptor, then syncs the folder so that the new name is on the medium.
// A failed rename keeps the old name and gives the system's reason; a failed
// sync after it says "файл переименован, но носитель не подтвердил запись (…)".
RenameOutcome renameFile(const QString &source, const QString &target);
