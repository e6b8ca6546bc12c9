// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journaltexts.h"

#include "card/cp1251.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr JournalTexts::Id kFree = std::numeric_limits<JournalTexts::Id>::max();
constexpr size_t kFirstSlots = 64; // a power of two, as every size of the slots

// Eight bytes at a time: the texts are short, and the assembly interns
// several of them for every line of the logs.
quint32 hashOf(QByteArrayView bytes)
{
    quint64 hash = 0x9E3779B97F4A7C15ull ^ quint64(bytes.size());
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; left -= 8, at += 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    quint64 tail = 0; // byte by byte: a copy of a few bytes would be a call
    for (qsizetype i = 0; i < left; ++i)
        tail |= quint64(uchar(at[i])) << (8 * i);
    hash = (hash ^ tail) * 0x94D049BB133111EBull;
    hash ^= hash >> 29;
    return quint32(hash) ^ quint32(hash >> 32);
}

// Uninitialised: every byte handed out is written before it is read.
std::unique_ptr<char[]> newChunk(size_t bytes)
{
    return std::unique_ptr<char[]>(new char[bytes]);
}

} // namespace

JournalTexts::JournalTexts() : m_slots(kFirstSlots, kFree)
{
    intern({});
}

QString JournalTexts::text(Id id) const
{
    const QByteArrayView view = bytes(id);
    return Cp1251::decode(view.data(), view.size());
}

// The slot holding bytes, or the free slot where they would go.
size_t JournalTexts::slotOf(QByteArrayView bytes, quint32 hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Id id = m_slots[slot];
        if (id == kFree)
            return slot;
        const Entry &entry = m_entries[id];
        if (entry.hash == hash && entry.size == quint32(bytes.size())
            && std::equal(bytes.begin(), bytes.end(), entry.data))
            return slot;
    }
}

JournalTexts::Id JournalTexts::intern(QByteArrayView bytes)
{
    const quint32 hash = hashOf(bytes);
    size_t slot = slotOf(bytes, hash);
    if (m_slots[slot] != kFree)
        return m_slots[slot];
    const Id id = Id(m_entries.size());
    m_entries.push_back(Entry{store(bytes), quint32(bytes.size()), hash});
    m_slots[slot] = id;
    if (m_entries.size() * 2 > m_slots.size())
        grow();
    return id;
}

std::optional<JournalTexts::Id> JournalTexts::find(QByteArrayView bytes) const
{
    const Id id = m_slots[slotOf(bytes, hashOf(bytes))];
    if (id == kFree)
        return std::nullopt;
    return id;
}

void JournalTexts::grow()
{
    std::vector<Id> larger(m_slots.size() * 2, kFree);
    const size_t mask = larger.size() - 1;
    for (Id id = 0; id < Id(m_entries.size()); ++id) {
        size_t slot = m_entries[id].hash & mask;
        while (larger[slot] != kFree)
            slot = (slot + 1) & mask;
        larger[slot] = id;
    }
    m_slots = std::move(larger);
}

// A copy of bytes in the newest chunk, or in a chunk of its own.
const char *JournalTexts::store(QByteArrayView bytes)
{
    const size_t size = size_t(bytes.size());
    if (size == 0)
        return "";
    // Shared chunks grow with the texts: while they are few, a text of some
    // tens of kilobytes is larger than the next shared chunk would be, and
    // takes a chunk of its own as a larger one does.
    const size_t sharedBytes = std::clamp(size_t(m_chunkBytes), kFirstChunkBytes, kChunkBytes);
    char *at = nullptr;
    if (size > std::min(kOwnChunkBytes, sharedBytes)) {
        m_chunks.push_back(newChunk(size));
        m_chunkBytes += qint64(size);
        at = m_chunks.back().get();
    } else {
        if (size > m_chunkFree) {
            m_chunks.push_back(newChunk(sharedBytes));
            m_chunkBytes += qint64(sharedBytes);
            m_next = m_chunks.back().get();
            m_chunkFree = sharedBytes;
        }
        at = m_next;
        m_next += size;
        m_chunkFree -= size;
    }
    std::copy(bytes.begin(), bytes.end(), at);
    return at;
}

qint64 JournalTexts::storageBytes() const
{
    return m_chunkBytes + qint64(m_entries.capacity() * sizeof(Entry) + m_slots.capacity() * sizeof(Id));
}
