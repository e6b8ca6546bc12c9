// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "journals/recording.h"

#include <optional>

// The recordings' durations kept from one run of the program to the next, so
// that a card inserted again shows its call journal without opening every
// recording: a duration is known by the card (Card::key()), the recording's
// path in the card folder, its size and its modification time; a recording
// that changed is read again. Only an aid: a cache file that is damaged, of
// another version or cannot be read is taken for an empty one, and one that
// cannot be written is left as it was; nothing here throws. Its entries take
// at most its budget of bytes in the file; those used longest ago go first. Not
// thread-safe: one job holds it at a time.
class DurationCache
{
public:
    static constexpr qint64 kDefaultBudget = 8 * 1024 * 1024; // about 140,000 recordings

    // The cache of card kept in folder (defaultFolder() unless a test gives
    // its own), read at once.
    DurationCache(const QString &card, const QString &folder = defaultFolder(), qint64 budget = kDefaultBudget);

    // The user's cache folder (QStandardPaths::CacheLocation).
    static QString defaultFolder();
    // The file in folder that holds the cache.
    static QString filePath(const QString &folder);

    // The length of the recording at path relative to the card folder, when
    // the cache holds it for this size and modification time (milliseconds
    // since the epoch); it then counts as used in this run.
    std::optional<RecordingLength> find(const QString &path, qint64 size, qint64 modified);
    void insert(const QString &path, qint64 size, qint64 modified, RecordingLength length);

    // Writes the cache back, whole, as a new file that replaces the old one,
    // when this run added or used something.
    void save();

private:
    static constexpr qint64 kUnknownLength = -1; // as the file keeps a recording without a length

    struct Entry
    {
        qint64 size = 0;
        qint64 modified = 0;
        quint32 used = 0; // the run that used it last
        qint64 length = kUnknownLength;
    };
    using Card = QHash<QByteArray, Entry>; // by path in the card folder, UTF-8

    void load();
    bool parse(const QByteArray &payload);
    QByteArray payload() const;
    void dropOldest();

    const QByteArray m_card;
    const QString m_folder;
    const qint64 m_budget;
    QHash<QByteArray, Card> m_cards; // by card key, UTF-8
    quint32 m_run = 1;     // this run's number; the file keeps the last one
    bool m_changed = false;
};
