// SPDX-License-Identifier: GPL-3.0-or-later
#include "calldurations.h"

#include "calljournal.h"
#include "carddir.h"
#include "durationcache.h"
#include "folderindex.h"
#include "journaltable.h"
#include "recording.h"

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
    DurationReader(DurationCache *cache, const DurationControl &control) : m_cache(cache), m_control(control)
    {
        m_sinceBatch.start();
    }

    QString read(const QString &name);
    void add(int index, const QString &text);
    void flush();

private:
    QString readThroughCache(const QString &path);

    DurationCache *m_cache;
    const DurationControl &m_control;
    FolderIndex m_index;
    std::vector<FoundDuration> m_batch;
    QElapsedTimer m_sinceBatch;
};

QString DurationReader::read(const QString &name)
{
    const QString path = m_index.recordingPath(name);
    if (path.isEmpty())
        return kUnknownDuration;
    return m_cache ? readThroughCache(path) : recordingDuration(path);
}

// The size and the modification time come from the folder's entries, which
// the system reads once per folder: a recording that did not change is not
// opened at all.
QString DurationReader::readThroughCache(const QString &path)
{
    // One stat() of the file a link leads to, as the cache has always keyed
    // it: milliseconds since the epoch, whatever the time zone.
    const QFileInfo info(path);
    if (!info.isFile())
        return recordingDuration(path);
    const QString dir = cardDir();
    const QString key = path.startsWith(dir) ? path.mid(dir.size()) : path;
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (const std::optional<QString> known = m_cache->find(key, info.size(), modified))
        return *known;
    const QString text = recordingDuration(path);
    m_cache->insert(key, info.size(), modified, text);
    return text;
}

void DurationReader::add(int index, const QString &text)
{
    if (!m_control.found)
        return;
    m_batch.push_back(FoundDuration{index, text});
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

QStringList readRecordingDurations(const QStringList &names, const QVector<int> &order, DurationCache *cache,
                                   const DurationControl &control)
{
    const int total = int(names.size());
    QStringList durations(total);
    DurationReader reader(cache, control);
    int done = 0;
    bool cancelled = false;
    for (const int index : readingOrder(total, order)) {
        if ((cancelled = control.isCancelled && control.isCancelled()))
            break;
        durations[index] = reader.read(names[index]);
        reader.add(index, durations[index]);
        if (control.progress)
            control.progress(++done, total);
    }
    if (cache)
        cache->save();
    if (cancelled)
        return {};
    reader.flush();
    return durations;
}

QStringList callRecordings(const JournalTable &table)
{
    QStringList names;
    if (!table.hasDataRows())
        return names;
    names.reserve(table.dataRowCount());
    for (int row = 1; row < table.rowCount(); ++row)
        names.append(table.cell(row, CallColumn::File));
    return names;
}

void writeCallDurations(JournalTable &table, const QStringList &durations)
{
    for (int row = 1; row < table.rowCount() && row <= durations.size(); ++row) {
        if (table.storedRow(row).written())
            table.setCell(row, CallColumn::Length, durations[row - 1]);
    }
}

std::shared_ptr<JournalTable> withCallDurations(const JournalTable &table, const QStringList &durations)
{
    auto copy = std::make_shared<JournalTable>();
    std::array<QString, JournalTable::kColumns> texts;
    JournalTable::RowCells cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.storedRow(row).written())
            continue;
        for (int column = 0; column < JournalTable::kColumns; ++column) {
            if (column == CallColumn::Length && row > 0 && row <= durations.size())
                texts[column] = durations[row - 1];
            else
                table.readCell(row, column, texts[column]);
            cells[column] = texts[column];
        }
        copy->setRow(row, cells);
    }
    copy->setRowCount(table.rowCount());
    return copy;
}
