#include "folderindex.h"

#include "carddir.h"

#include <QDirIterator>

namespace {

// A recording name that could reach outside the card folder.
bool leavesCardFolder(QStringView name, const QList<QStringView> &parts)
{
    return name.startsWith(u'/') || name.contains(u':')
        || parts.contains(QStringView(u".."));
}

} // namespace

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
        list.byName.insert(name, Entry{name, it.fileInfo().isDir()});
        list.byLowerName.insert(name.toLower(), name);
    }
    return *m_listings.insert(folder, list);
}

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

QString FolderIndex::filePath(const QString &folder, const QString &name)
{
    const Entry *entry = find(folder, name);
    return entry && !entry->isDir ? folder + entry->name : QString();
}

QString FolderIndex::recordingPath(QStringView nameWav)
{
    const QString name = nameWav.toString().replace(u'\\', u'/');
    const QList<QStringView> parts = QStringView(name).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty() || leavesCardFolder(name, parts))
        return QString();
    QString path = CardDir();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].toString();
        const Entry *entry = find(path, part);
        path += entry ? entry->name : part;
        if (i + 1 < parts.size())
            path += u'/';
    }
    return path;
}
