#include "cardcheck.h"

#include "carddir.h"
#include "carderror.h"
#include "cardfiles.h"
#include "cataloguecheck.h"
#include "concentratorcheck.h"
#include "findinglist.h"
#include "logcheck.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString kLogSuffix = QStringLiteral(".log");

// The folders that lead to the files, relative to the card folder.
QSet<QString> FoldersOf(const QSet<QString> &files)
{
    QSet<QString> folders;
    for (const QString &file : files) {
        for (qsizetype slash = file.indexOf(u'/'); slash >= 0; slash = file.indexOf(u'/', slash + 1))
            folders.insert(file.left(slash));
    }
    return folders;
}

// Files and folders of the card that no part of the program reads. Logs are
// the log check's; a folder is walked only when it leads to a recording.
class UnknownFiles
{
public:
    UnknownFiles(FindingList &findings, const QSet<QString> &known)
        : m_findings(findings), m_known(known), m_folders(FoldersOf(known))
    {
    }

    void walk(const QString &folder);

private:
    void report(const QString &path, const QString &text)
    {
        m_findings.addCounted(QStringLiteral("файлы и папки, которых программа не знает"), Severity::Info, path,
                              0, text);
    }

    FindingList &m_findings;
    const QSet<QString> &m_known;
    const QSet<QString> m_folders;
};

void UnknownFiles::walk(const QString &folder)
{
    const QFileInfoList entries =
        QDir(CardDir() + folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString path = folder.isEmpty() ? entry.fileName() : folder + u'/' + entry.fileName();
        if (entry.isDir()) {
            if (m_folders.contains(path))
                walk(path);
            else
                report(path, QStringLiteral("папка не известна программе"));
        } else if (!m_known.contains(path) && !(folder.isEmpty() && path.endsWith(kLogSuffix, Qt::CaseInsensitive))) {
            report(path, QStringLiteral("файл не известен программе"));
        }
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
    QSet<QString> known;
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
    known.unite(logs.recordings());
    CheckPart(findings, [&] { UnknownFiles(findings, known).walk(QString()); });
    return findings.take();
}
