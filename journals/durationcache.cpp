// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/durationcache.h"

#include "card/savefile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace {

// Remembers recordings' lengths between runs in one file, by card and then by path, so that a
// recording unchanged in size and modification time need not be read again. The constructor loads
// the file, lookups and inserts work in memory, and nothing reaches the disk until save() is
// called. Each entry carries the number of the run that last used it, and save() drops entries of
// the oldest runs first to keep to the budget. A file that fails a check on loading leaves the
// cache empty rather than raising an error.
const QByteArray kMagic = QByteArrayLiteral("MIRTANDC");
// Raised whenever the layout or the duration's reading changes, so that
// durations of an older reading are read again (2: lengths in seconds rather
// than their texts).
constexpr quint32 kVersion = 2;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
constexpr QCryptographicHash::Algorithm kChecksum = QCryptographicHash::Sha256;
constexpr qsizetype kChecksumSize = 32;
constexpr qsizetype kHeadSize = 8 + 4 + kChecksumSize; // magic, version, checksum of what follows
// What an entry takes in the file besides its path.
constexpr qint64 kEntryFixedBytes = 4 + 8 + 8 + 4 + 8;
const QString kFileName = QStringLiteral("recording-durations.cache");

// A path of 20 bytes counts as 52. Card keys, counts and the file's head stay outside the sum, so
// the file can end up somewhat over the budget.
qint64 entryBytes(const QByteArray &path)
{
    return kEntryFixedBytes + path.size();
}

} // namespace

DurationCache::DurationCache(const QString &card, const QString &folder, qint64 budget)
    : m_card(card.toUtf8()), m_folder(folder), m_budget(budget)
{
    load();
}

QString DurationCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString DurationCache::filePath(const QString &folder)
{
    return QDir(folder).filePath(kFileName);
}

// No value means the recording must be read; a value holding an empty RecordingLength means it was
// read before and gave no length. A stale entry is left in place for insert() to replace.
std::optional<RecordingLength> DurationCache::find(const QString &path, qint64 size, qint64 modified)
{
    const auto card = m_cards.find(m_card);
    if (card == m_cards.end())
        return std::nullopt;
    const auto entry = card->find(path.toUtf8());
    if (entry == card->end() || entry->size != size || entry->modified != modified)
        return std::nullopt;
    // Only the first use in a run changes the stamp, but that is enough to make save() rewrite the
    // file, or the entry would age as if unused.
    if (entry->used != m_run) {
        entry->used = m_run;
        m_changed = true;
    }
    return entry->length == kUnknownLength ? RecordingLength() : RecordingLength(quint64(entry->length));
}

// Replaces an entry of the same path. The budget is not applied here, so the cache may outgrow it
// until save().
void DurationCache::insert(const QString &path, qint64 size, qint64 modified, RecordingLength length)
{
    m_cards[m_card].insert(path.toUtf8(), Entry{size, modified, m_run, length ? qint64(*length) : kUnknownLength});
    m_changed = true;
}

void DurationCache::load()
{
    QFile file(filePath(m_folder));
    // A file far beyond the budget is no file this program wrote.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kHeadSize + 2 * m_budget)
        return;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kHeadSize || !bytes.startsWith(kMagic))
        return;
    QDataStream head(bytes.mid(kMagic.size(), 4));
    quint32 version = 0;
    head >> version;
    // The head is 44 bytes: magic at 0, version at 8, checksum at 12, payload from 44.
    const QByteArray payload = bytes.mid(kHeadSize);
    if (version != kVersion
        || QCryptographicHash::hash(payload, kChecksum) != bytes.mid(kHeadSize - kChecksumSize, kChecksumSize))
        return;
    if (!parse(payload)) { // a checksum that matches over nonsense: start afresh all the same
        // parse() fills m_cards as it goes, so a failure can leave half a cache behind.
        m_cards.clear();
        m_run = 1;
    }
}

// Reads the fields in the order payload() writes them; change both together and raise kVersion.
bool DurationCache::parse(const QByteArray &payload)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    quint32 lastRun = 0;
    quint32 cards = 0;
    in >> lastRun >> cards;
    // The status test ends the loop when the data runs out, however large the stored count is.
    for (quint32 c = 0; c < cards && in.status() == QDataStream::Ok; ++c) {
        QByteArray key;
        quint32 entries = 0;
        in >> key >> entries;
        Card &card = m_cards[key];
        for (quint32 e = 0; e < entries && in.status() == QDataStream::Ok; ++e) {
            QByteArray path;
            Entry entry;
            in >> path >> entry.size >> entry.modified >> entry.used >> entry.length;
            card.insert(path, entry);
        }
    }
    // This run gets the number after the stored one, so its uses sort as newer than those loaded.
    m_run = lastRun + 1;
    return in.status() == QDataStream::Ok && in.atEnd();
}

QByteArray DurationCache::payload() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << m_run << quint32(m_cards.size());
    for (auto card = m_cards.cbegin(); card != m_cards.cend(); ++card) {
        out << card.key() << quint32(card->size());
        for (auto entry = card->cbegin(); entry != card->cend(); ++entry)
            out << entry.key() << entry->size << entry->modified << entry->used << entry->length;
    }
    return bytes;
}

// Keeps the entries used last that fit the budget.
void DurationCache::dropOldest()
{
    struct Use
    {
        quint32 run;
        qint64 bytes;
        // Keys are copied because the removals below would invalidate iterators into the maps.
        QByteArray card;
        QByteArray path;
    };
    std::vector<Use> uses;
    qint64 total = 0;
    for (auto card = m_cards.cbegin(); card != m_cards.cend(); ++card) {
        for (auto entry = card->cbegin(); entry != card->cend(); ++entry) {
            uses.push_back(Use{entry->used, entryBytes(entry.key()), card.key(), entry.key()});
            total += uses.back().bytes;
        }
    }
    if (total <= m_budget)
        return;
    std::sort(uses.begin(), uses.end(), [](const Use &a, const Use &b) { return a.run < b.run; });
    // Stops as soon as the rest fits: with a budget of 100 and three entries of 52, 156 falls to
    // 104 and then 52, leaving one. Entries of the current run go last, but they too go if the
    // budget demands it.
    for (auto use = uses.cbegin(); use != uses.cend() && total > m_budget; ++use) {
        Card &card = m_cards[use->card];
        card.remove(use->path);
        total -= use->bytes;
        if (card.isEmpty())
            m_cards.remove(use->card);
    }
}

void DurationCache::save()
{
    if (!m_changed || !QDir().mkpath(m_folder))
        return;
    // Must come before payload(), which writes whatever is still held.
    dropOldest();
    const QByteArray body = payload();
    QByteArray version;
    QDataStream(&version, QIODevice::WriteOnly) << kVersion;
    // The checksum makes a file cut short or damaged read as no cache at all.
    const QByteArray file = kMagic + version + QCryptographicHash::hash(body, kChecksum) + body;
    if (!tryReplaceFile(CardPath(filePath(m_folder)), file))
        m_changed = false;
}
