#include "cardcheck.h"

#include "carddir.h"
#include "carderror.h"
#include "cardfiles.h"
#include "cataloguecheck.h"
#include "concentratorcheck.h"
#include "findinglist.h"
#include "logcheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

const QString kLogSuffix = QStringLiteral(".log");

// The folders on the way from the card folder to each of folders (full paths).
QSet<QString> FoldersLeadingTo(const QSet<QString> &folders)
{
    QSet<QString> leading;
    const qsizetype card = CardDir().size();
    for (const QString &folder : folders) {
        for (qsizetype slash = folder.indexOf(u'/', card); slash >= 0; slash = folder.indexOf(u'/', slash + 1))
            leading.insert(folder.left(slash));
        leading.insert(folder);
    }
    return leading;
}

// Files and folders of the card that no part of the program reads. Logs are
// the log check's; a folder is walked only when it leads to a recording.
class UnknownFiles
{
public:
    UnknownFiles(const QSet<QString> &cardFiles, const LogCheck &logs)
        : m_cardFiles(cardFiles), m_recordings(logs.recordings()), m_folders(FoldersLeadingTo(logs.recordingFolders()))
    {
    }

    // folder: a full path without the final "/"; top for the card folder itself.
    void walk(const QString &folder, bool top);
    // What the walks found, in the order of their paths.
    void report(FindingList &findings);

private:
    bool known(const QFileInfo &entry, bool top) const;

    const QSet<QString> &m_cardFiles; // names in the card folder itself
    const QSet<QString> &m_recordings;
    const QSet<QString> m_folders;
    QFileInfoList m_unknown;
};

// Listed unsorted: recording folders hold thousands of files.
void UnknownFiles::walk(const QString &folder, bool top)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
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
    return top && (m_cardFiles.contains(entry.fileName()) || entry.fileName().endsWith(kLogSuffix, Qt::CaseInsensitive));
}

void UnknownFiles::report(FindingList &findings)
{
    std::sort(m_unknown.begin(), m_unknown.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.filePath() < b.filePath(); });
    for (const QFileInfo &entry : std::as_const(m_unknown)) {
        findings.addCounted(QStringLiteral("файлы и папки, которых программа не знает"), Severity::Info,
                            entry.filePath().mid(CardDir().size()), 0,
                            entry.isDir() ? QStringLiteral("папка не известна программе")
                                          : QStringLiteral("файл не известен программе"));
    }
}

// Runs one part of the check; a part that fails as a whole is a finding,
// and the other parts go on.
void CheckPart(FindingList &findings, const std::function<void()> &part)
{
    try {
        part();
    } catch (const CardError &error) {
        findings.add(Severity::Error, QString(), 0, QStringLiteral("проверка не закончена: %1").arg(error.message()));
    }
}

} // namespace

QVector<Finding> CheckCard()
{
    CheckCardDir();
    FindingList findings;
    QSet<QString> known; // names in the card folder itself
    for (const QString &name : {kNamesFile, kPgsFile, kDiscreteFile, kGlobalFile})
        known.insert(QFileInfo(CardFilePath(name)).fileName());
    CheckPart(findings, [&] { CheckCatalogues(findings); });
    CheckPart(findings, [&] { CheckGlobalSettings(findings); });
    CheckPart(findings, [&] {
        for (const QString &file : CheckConcentrators(findings))
            known.insert(file);
    });
    LogCheck logs(findings);
    CheckPart(findings, [&] { logs.run(); });
    CheckPart(findings, [&] {
        UnknownFiles unknown(known, logs);
        unknown.walk(CardDir().chopped(1), true);
        unknown.report(findings);
    });
    return findings.take();
}
