// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The call recordings a log line names: where one lies on the card and how
// long it plays. Neither throws: a recording that cannot be read is part of a
// card's normal life, shown as "??:??" or an empty path.

// "??:??": the duration of a recording that cannot be read.
extern const QString kUnknownDuration;

// "m:ss" from the WAV header's byte rate and data size, the data size taken
// as no more than the file holds after its header; kUnknownDuration when the
// recording cannot be read, is no regular file or lies outside the card
// folder (readRegularFileHead).
QString recordingDuration(const QString &path);

// The full path of a recording named in a log line ("\" is a folder
// separator, parts matched without regard to case), or an empty text when
// the name is empty, too long or points outside the card folder
// (FolderIndex::recordingPath).
QString recordingPath(const QString &name);
