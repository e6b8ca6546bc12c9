#include "carddir.h"

#include "carderror.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString &cardDir()
{
    static QString dir;
    return dir;
}

// The entry of folder named like name but for case, or name itself.
QString matchEntry(const QString &folder, const QString &name)
{
    if (name.isEmpty() || QFileInfo::exists(folder + name))
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

QString CardDir()
{
    return cardDir();
}

void SetCardDir(const QString &folder)
{
    cardDir() = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString CardFilePath(const QString &name)
{
    return ResolveCaseInsensitive(CardDir(), name);
}

QString ResolveCaseInsensitive(const QString &folder, const QString &relative)
{
    QString path = folder;
    const QStringList parts = relative.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += matchEntry(path, parts[i]);
        if (i + 1 < parts.size())
            path += u'/';
    }
    return path;
}

bool FileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void CheckCardDir()
{
    if (!QFileInfo(CardDir()).isDir())
        throw CardError(QStringLiteral("Не найдена папка карты \"%1\"").arg(CardDir()));
}
