// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/folderindex.h"

#include "card/systemnames.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

// A recording name that could reach outside the card folder, or that this
// system would take for another file or a device.
bool leavesCardFolder(QStringView name, const QList<QStringView> &parts)
{
    return name.startsWith(u'/') || name.contains(u':') || parts.contains(QStringView(u".."))
        || std::any_of(parts.begin(), parts.end(), isSystemAlias);
}

} // namespace

// Reads a folder once and answers later calls from m_listings, so files added afterwards go
// unseen. A folder that is missing or cannot be read is kept as an empty listing. The reference
// points into m_listings: finish with it before asking for another folder.
const FolderIndex::Listing &FolderIndex::listing(const QString &folder)
{
    const auto found = m_listings.constFind(folder);
    if (found != m_listings.constEnd())
        return *found;
    Listing list;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        const QFileInfo info = it.fileInfo();
        list.byName.insert(name, Entry{name, info.isDir(), info.isSymLink()});
        // Of names that differ only in case, the one listed last stays here; the others are still
        // found by their exact spelling in byName.
        list.byLowerName.insert(name.toLower(), name);
    }
    return *m_listings.insert(folder, list);
}

// Tries the exact name first, then the name without regard to case; null when neither is there.
const FolderIndex::Entry *FolderIndex::find(const QString &folder, const QString &name)
{
    const Listing &list = listing(folder);
    auto exact = list.byName.constFind(name);
    if (exact == list.byName.constEnd()) {
        const auto lower = list.byLowerName.constFind(name.toLower());
        if (lower == list.byLowerName.constEnd())
            return nullptr;
        exact = list.byName.constFind(*lower);
    }
    return &*exact;
}

bool FolderIndex::exceedsBounds(QStringView recording)
{
    if (recording.size() > kMaxRecordingName)
        return true;
    qsizetype parts = 0; // empty parts, as in "a\\\\b", do not count
    bool inPart = false;
    for (const QChar c : recording) {
        const bool separator = c == u'\\' || c == u'/';
        // A part counts at its first character, so "a\b//c" gives 3.
        parts += !separator && !inPart;
        inPart = !separator;
    }
    return parts > kMaxRecordingParts;
}

CardPath FolderIndex::recordingPath(QStringView recording)
{
    // Tested before the name is copied and split, so an overlong one costs no more than this scan.
    if (exceedsBounds(recording))
        return CardPath(QString());
    const QString name = recording.toString().replace(u'\\', u'/');
    const QList<QStringView> parts = QStringView(name).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty() || leavesCardFolder(name, parts))
        return CardPath(QString());
    QString path = m_card.folder();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // path ends in a slash here on each turn, since names are appended to it directly.
        const Entry *entry = find(path, parts[i].toString());
        if (!entry || (!last && !entry->isDir)) { // nothing further down exists
            QStringList rest;
            for (; i < parts.size(); ++i)
                rest << parts[i].toString();
            return m_card.found(path + rest.join(u'/'));
        }
        // The name as the disk spells it, which may differ in case from the recording's.
        path += entry->name;
        if (entry->isLink) {
            // The parts that follow are looked up from the link's target; a broken link gives an
            // empty path.
            path = QFileInfo(path).canonicalFilePath();
            if (!m_card.containsRealPath(path))
                return CardPath(QString());
        }
        if (!last)
            path += u'/';
    }
    return m_card.found(path);
}
