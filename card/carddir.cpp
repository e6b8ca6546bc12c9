// SPDX-License-Identifier: GPL-3.0-or-later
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
    QString cleanDir; // absolute, without the last "/", for isCardPath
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

QString cardDir()
{
    return cardFolder().dir;
}

void setCardDir(const QString &folder)
{
    CardFolder &card = cardFolder();
    card.dir = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
    card.cleanDir = folder.isEmpty() ? QString() : cleanAbsolute(folder);
    card.identity = folder.isEmpty() ? CardIdentity() : CardIdentity::of(folder);
}

const CardIdentity &cardDirIdentity()
{
    return cardFolder().identity;
}

QString cardDirKey()
{
    return cardDirIdentity().persistentKey();
}

QString cardFilePath(const QString &name)
{
    return resolveCaseInsensitive(cardDir(), name);
}

QString resolveCaseInsensitive(const QString &folder, const QString &relative)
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

bool isCardPath(const QString &path)
{
    return !path.isEmpty() && isWithin(cleanAbsolute(path), cardFolder().cleanDir);
}

bool liesInCard(const QString &realPath)
{
    return !realPath.isEmpty() && isWithin(realPath, cardDirIdentity().realPath());
}

bool fileExists(const QString &path)
{
    struct stat info = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return !isCardPath(path) || liesInCard(QFileInfo(path).canonicalFilePath());
}

bool cardDirIsSame()
{
    const CardIdentity &opened = cardDirIdentity();
    return !opened.isEmpty() && CardIdentity::of(cardDir()) == opened;
}

CardError cardGoneError()
{
    return CardError(QStringLiteral("Не найдена папка карты \"%1\"").arg(cardDir()));
}

void checkCardDir()
{
    if (!cardDirIsSame())
        throw cardGoneError();
}
