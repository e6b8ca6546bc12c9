// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/calldurations.h"

#include "journals/durationcache.h"
#include "journals/folderindex.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// Often enough to look continuous, seldom enough that the window handles a
// few batches a second.
constexpr qint64 kBatchMs = 40;

// Reads durations one recording at a time and hands them over in batches.
class DurationReader
{
public:
    DurationReader(const Card &card, DurationCache *cache, const DurationControl &control)
        : m_cache(cache), m_control(control), m_index(card)
    {
        m_sinceBatch.start();
    }

    RecordingLength read(const QString &name);
    void add(int index, RecordingLength length);
    void flush();

private:
    RecordingLength readThroughCache(const CardPath &path);

    DurationCache *m_cache;
    const DurationControl &m_control;
    FolderIndex m_index;
    std::vector<FoundLength> m_batch;
    QElapsedTimer m_sinceBatch;
};

RecordingLength DurationReader::read(const QString &name)
{
    const CardPath path = m_index.recordingPath(name);
    if (path.path().isEmpty())
        return std::nullopt;
    return m_cache ? readThroughCache(path) : recordingLength(path);
}

// The size and the modification time come from the folder's entries, which
// the system reads once per folder: a recording that did not change is not
// opened at all.
RecordingLength DurationReader::readThroughCache(const CardPath &path)
{
    // One stat() of the file a link leads to, as the cache has always keyed
    // it: milliseconds since the epoch, whatever the time zone.
    const QFileInfo info(path.path());
    if (!info.isFile())
        return recordingLength(path);
    const QString &dir = path.card()->folder();
    const QString key = path.path().startsWith(dir) ? path.path().mid(dir.size()) : path.path();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (const std::optional<RecordingLength> known = m_cache->find(key, info.size(), modified))
        return *known;
    const RecordingLength length = recordingLength(path);
    m_cache->insert(key, info.size(), modified, length);
    return length;
}

void DurationReader::add(int index, RecordingLength length)
{
    if (!m_control.found)
        return;
    m_batch.push_back(FoundLength{index, length});
    if (m_sinceBatch.elapsed() >= kBatchMs)
        flush();
}

void DurationReader::flush()
{
    if (m_control.found && !m_batch.empty())
        m_control.found(std::exchange(m_batch, {}));
    m_sinceBatch.restart();
}

// The indices in the order to read them: order's first, then the rest.
std::vector<int> readingOrder(int count, const QVector<int> &order)
{
    std::vector<int> indices;
    indices.reserve(size_t(count));
    std::vector<bool> listed(static_cast<size_t>(count));
    for (const int index : order) {
        if (index >= 0 && index < count && !listed[size_t(index)]) {
            listed[size_t(index)] = true;
            indices.push_back(index);
        }
    }
    for (int index = 0; index < count; ++index) {
        if (!listed[size_t(index)])
            indices.push_back(index);
    }
    return indices;
}

} // namespace

std::optional<std::vector<RecordingLength>> readRecordingLengths(const Card &card, const QStringList &names,
                                                                 const QVector<int> &order, DurationCache *cache,
                                                                 const DurationControl &control)
{
    const int total = int(names.size());
    std::vector<RecordingLength> lengths(static_cast<size_t>(total));
    DurationReader reader(card, cache, control);
    int done = 0;
    bool cancelled = false;
    for (const int index : readingOrder(total, order)) {
        if ((cancelled = control.isCancelled && control.isCancelled()))
            break;
        lengths[size_t(index)] = reader.read(names[index]);
        reader.add(index, lengths[size_t(index)]);
        if (control.progress)
            control.progress(++done, total);
    }
    if (cache)
        cache->save();
    if (cancelled)
        return std::nullopt;
    reader.flush();
    return lengths;
}
