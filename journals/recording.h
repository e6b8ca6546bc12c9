// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/cardpath.h"
#include "journals/wavheader.h"

#include <QString>

#include <optional>

// The call recordings a log line names: where one lies on the card and how
// long it plays. Neither throws: a recording that cannot be read is part of a
// card's normal life, shown as "??:??" or an empty path.

// "??:??": the duration of a recording that cannot be read.
extern const QString kUnknownDuration;

// How long a recording plays, in whole seconds (its data size by its byte
// rate, the fraction dropped); nothing when its header cannot be read or
// gives no byte rate.
using RecordingLength = std::optional<quint64>;

// The header of the recording at path, read in one open; nothing when it
// cannot be read, is no regular file or lies outside the card folder
// (readRegularFileHead).
std::optional<WavHeader> readRecordingHeader(const CardPath &path);

// "m:ss": the minutes however many, the seconds in two digits; the journal's
// durations and the player's times.
QString minutesAndSeconds(quint64 seconds);

// The length of the recording at path (WavHeader).
RecordingLength recordingLength(const CardPath &path);
// "m:ss", or kUnknownDuration for a length not known.
QString recordingLengthText(RecordingLength length);

// The full path of a recording named in a log line ("\" is a folder
// separator, parts matched without regard to case), or an empty path when
// the name is empty, too long or points outside the card folder
// (FolderIndex::recordingPath).
CardPath recordingPath(const Card &card, const QString &name);
