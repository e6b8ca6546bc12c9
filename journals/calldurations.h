// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/recording.h"

#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class DurationCache;

// The durations of the recordings a call journal names, read apart from the
// assembly of its rows: the rows come from the day logs alone and show at
// once, while a duration means opening a recording, about a millisecond each
// on a card in a USB reader, tens of thousands of them on a card of a few
// years. Nothing here throws: a recording that cannot be read has no length
// ("??:??").

// One length read: the index of its recording in the list given.
struct FoundLength
{
    int index = 0;
    RecordingLength length;
};

// How a caller off the interface thread follows and stops the reading.
struct DurationControl
{
    // After each recording: recordings done so far, and of how many.
    std::function<void(int done, int total)> progress;
    // Polled before each recording; true stops the reading.
    std::function<bool()> isCancelled;
    // The lengths read since the last call, a batch a few times a second
    // at most (and the rest at the end), so that a window can show them as
    // they come without handling each alone.
    std::function<void(std::vector<FoundLength> &&)> found;
};

// Reads the lengths of the recordings named (as the log lines name them,
// in card's folder): first those whose indices order lists, in that order
// (the rows the user sees), then the rest in list order. Each is answered by
// cache when it holds the recording at its size and modification time,
// otherwise read from its header and added to it; cache may be null. Gives
// the lengths by index; nothing when cancelled. The cache is saved at the
// end either way.
std::optional<std::vector<RecordingLength>> readRecordingLengths(const Card &card, const QStringList &names,
                                                                 const QVector<int> &order, DurationCache *cache,
                                                                 const DurationControl &control = {});
