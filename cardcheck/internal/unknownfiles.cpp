// SPDX-License-Identifier: GPL-3.0-or-later
#include "unknownfiles.h"

#include "card/card.h"
#include "cardchecktext.h"
#include "journals/lognames.h"
#include "logcheck.h"

#include <QDirIterator>

#include <algorithm>

namespace {


// The folders on the way from the card folder to each of folders (full paths).
QSet<QString> foldersLeadingTo(const Card &card, const QSet<QString> &folders)
{
    QSet<QString> leading;
    // The size includes the final "/", so the search starts past the card folder and never yields
    // the card folder itself as a step on the way.
    const qsizetype top = card.folder().size();
    for (const QString &folder : folders) {
        // With the card at "/c/" and the folder "/c/a/b/d", slashes at 4 and 6 give "/c/a" and
        // "/c/a/b"; the full path is added after the loop.
        for (qsizetype slash = folder.indexOf(u'/', top); slash >= 0; slash = folder.indexOf(u'/', slash + 1))
            leading.insert(folder.left(slash));
        leading.insert(folder);
    }
    return leading;
}

} // namespace

// The leading folders are worked out here, so logs must have finished its run before this object
// is made.
UnknownFiles::UnknownFiles(const Card &card, const QSet<QString> &cardFiles, const LogCheck &logs)
    : m_folderSize(card.folder().size())
    , m_cardFiles(cardFiles)
    , m_recordings(logs.recordings())
    , m_folders(foldersLeadingTo(card, logs.recordingFolders()))
{
}

// Listed unsorted: recording folders hold thousands of files.
void UnknownFiles::walk(const QString &folder, bool top)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // A folder that leads to no recording is not entered; it becomes a single unknown entry,
        // whatever it holds.
        if (entry.isDir() && m_folders.contains(entry.filePath()))
            walk(entry.filePath(), false);
        else if (!known(entry, top))
            m_unknown.append(entry);
    }
}

bool UnknownFiles::known(const QFileInfo &entry, bool top) const
{
    if (entry.isDir())
        return false;
    if (m_recordings.contains(entry.filePath()))
        return true;
    // Card file names and logs count only in the card folder itself; the same name deeper down is
    // unknown.
    return top && (m_cardFiles.contains(entry.fileName()) || entry.fileName().endsWith(kLogSuffix, Qt::CaseInsensitive));
}

void UnknownFiles::report(FindingList &findings)
{
    // Sorting comes before addCounted, which lists only the first kListed, so which entries are
    // listed does not depend on the order of the walk.
    std::sort(m_unknown.begin(), m_unknown.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.filePath() < b.filePath(); });
    for (const QFileInfo &entry : std::as_const(m_unknown)) {
        findings.addCounted(CardCheckText::tr("файлы и папки, которых программа не знает"), Severity::Info,
                            entry.filePath().mid(m_folderSize), 0,
                            entry.isDir() ? CardCheckText::tr("папка не известна программе")
                                          : CardCheckText::tr("файл не известен программе"));
    }
}
