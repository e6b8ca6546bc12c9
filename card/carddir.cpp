// SPDX-License-Identifier: GPL-3.0-or-later
#include "carddir.h"

#include "cardidentity.h"
#include "carderror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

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

namespace {

// Why the folder at cardDir() is not the card opened; filesToo: the
// configuration files are compared too, not only the folder.
FileFailure cardFailure(bool filesToo)
{
    const CardIdentity now = CardIdentity::of(cardDir());
    switch (cardDirIdentity().compare(now)) {
    case CardIdentity::Match::Same:
        return std::nullopt;
    case CardIdentity::Match::FilesChanged:
        if (!filesToo)
            return std::nullopt;
        return QStringLiteral("Карта в папке \"%1\" сменилась после открытия: её файлы настроек изменены "
                              "(вставлена другая карта или файлы правила другая программа). "
                              "Перезапустите программу, чтобы открыть карту заново")
            .arg(cardDir());
    case CardIdentity::Match::OtherFolder:
        break;
    }
    const int failure = now.failure();
    if (now.isEmpty() && failure != ENOENT && failure != ENOTDIR)
        return QStringLiteral("Не удалось прочитать папку карты \"%1\": %2").arg(cardDir(), qt_error_string(failure));
    return cardGoneError().message();
}

} // namespace

bool cardDirIsSame()
{
    return !cardDirFailure();
}

FileFailure cardDirFailure()
{
    return cardFailure(true);
}

CardError cardGoneError()
{
    return CardError(QStringLiteral("Не найдена папка карты \"%1\"").arg(cardDir()));
}

void noteCardFileSaved(const QString &name, const struct stat &info)
{
    cardFolder().identity.noteSaved(name, info);
}

void checkCardDir()
{
    if (FileFailure failure = cardFailure(false))
        throw CardError(*failure);
}

void checkCardForWriting()
{
    if (FileFailure failure = cardDirFailure())
        throw CardError(*failure);
}
