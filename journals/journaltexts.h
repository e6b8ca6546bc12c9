// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The texts of a journal's cells that come from the logs (addresses,
// channels, concentrator numbers, recording names) and the few the journal
// writes itself ("СИСТЕМА", "Исх.", "*"), each kept once and named by a
// number: the rows hold numbers, and a text repeated on a hundred thousand
// rows costs its bytes once. Texts are kept as the logs hold them, code page
// 1251, one byte a character; the empty text is number 0. Nothing fails:
// any bytes are a text. The texts own their bytes, cut from chunks shared by
// many texts; a text is never moved or dropped until the whole is
// destroyed, so views of it stay valid. Interning is for one thread; once a
// journal is assembled its texts are only read, from any thread.
class JournalTexts
{
public:
    using Id = quint32;
    static constexpr Id kEmpty = 0;

    // Chunks double from kFirstChunkBytes up to kChunkBytes, so that a
    // journal of a few rows takes little memory and its chunks come from the
    // allocator's pools rather than mappings of their own; a text larger
    // than kOwnChunkBytes or than the next shared chunk gets a chunk of its
    // own (a damaged log's line may run to megabytes).
    static constexpr size_t kFirstChunkBytes = size_t(16) << 10;
    static constexpr size_t kChunkBytes = size_t(1) << 20;
    static constexpr size_t kOwnChunkBytes = kChunkBytes / 8;

    JournalTexts();
    JournalTexts(const JournalTexts &) = delete;
    JournalTexts &operator=(const JournalTexts &) = delete;

    // The number of bytes, which are kept when they are new.
    Id intern(QByteArrayView bytes);
    // The number of bytes when they are kept.
    std::optional<Id> find(QByteArrayView bytes) const;

    QByteArrayView bytes(Id id) const { return {m_entries[id].data, qsizetype(m_entries[id].size)}; }
    QString text(Id id) const; // decoded
    int count() const { return int(m_entries.size()); } // numbers run from 0 to count() - 1

    qint64 storageBytes() const; // the bytes held, for measuring the journal against its logs

private:
    struct Entry
    {
        const char *data;
        quint32 size;
        quint32 hash;
    };

    const char *store(QByteArrayView bytes);
    void grow();
    size_t slotOf(QByteArrayView bytes, quint32 hash) const;

    std::vector<Entry> m_entries;
    std::vector<Id> m_slots; // open addressing by hash: a number, or kFree
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char *m_next = nullptr;
    size_t m_chunkFree = 0;
    qint64 m_chunkBytes = 0;
};
