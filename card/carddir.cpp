#include "carddir.h"

#include "cardidentity.h"
#include "carderror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

struct CardFolder
{
    QString dir;
    QString cleanDir; // absolute, without the last "/", for IsCardPath
    CardIdentity identity;
};

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath());
}

CardFolder &cardFolder()
{
    static CardFolder folder;
    return folder;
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

// path is folder or lies in it; both clean and absolute. A bare prefix test
// would let "/media/CARD2" pass for "/media/CARD".
bool isWithin(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

QString CardDir()
{
    return cardFolder().dir;
}

void SetCardDir(const QString &folder)
{
    CardFolder &card = cardFolder();
    card.dir = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
    card.cleanDir = folder.isEmpty() ? QString() : cleanAbsolute(folder);
    card.identity = folder.isEmpty() ? CardIdentity() : CardIdentity::of(folder);
}

const CardIdentity &CardDirIdentity()
{
    return cardFolder().identity;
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

bool IsCardPath(const QString &path)
{
    return !path.isEmpty() && isWithin(cleanAbsolute(path), cardFolder().cleanDir);
}

bool LiesInCard(const QString &realPath)
{
    return !realPath.isEmpty() && isWithin(realPath, CardDirIdentity().realPath());
}

bool FileExists(const QString &path)
{
    struct stat info = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return !IsCardPath(path) || LiesInCard(QFileInfo(path).canonicalFilePath());
}

bool CardDirIsSame()
{
    const CardIdentity &opened = CardDirIdentity();
    return !opened.isEmpty() && CardIdentity::of(CardDir()) == opened;
}

CardError CardGoneError()
{
    return CardError(QStringLiteral("Не найдена папка карты \"%1\"").arg(CardDir()));
}

void CheckCardDir()
{
    if (!CardDirIsSame())
        throw CardGoneError();
}
