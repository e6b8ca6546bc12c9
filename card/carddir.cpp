// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/carddir.h"

#include "card/carderror.h"
#include "card/cardtext.h"
#include "cardidentity.h"
#include "entryspelling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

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
    if (name.isEmpty())
        return name;
    if (std::optional<QString> spelled = entrySpelling(folder, name))
        return *spelled;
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
    const QFileInfo info(path); // isFile(): a regular file, links followed
    if (path.isEmpty() || !info.isFile())
        return false;
    return !isCardPath(path) || liesInCard(info.canonicalFilePath());
}

namespace {

// Why a save is refused: what the user is told, and the configuration files
// whose change caused it (none when the folder itself is not the card).
struct Refusal
{
    QString message;
    QStringList changedFiles;
};

QString quotedNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << u'"' + name + u'"';
    return quoted.join(QStringLiteral(", "));
}

std::optional<Refusal> folderRefusal(const CardIdentity &now)
{
    if (now.isEmpty() && !now.isMissing())
        return Refusal{CardText::tr("Не удалось прочитать папку карты \"%1\": %2").arg(cardDir(), now.failure()), {}};
    return Refusal{cardGoneError().message(), {}};
}

// Why now, the card folder as it is, takes no save of name (empty: of no
// file in particular); filesToo: the configuration files count, not only the
// folder. A card with a volume serial is told by it, so a configuration file
// another program changed stops only its own save; without a serial a
// changed file may as well be another card's, and stops every save.
std::optional<Refusal> refusal(const CardIdentity &now, const QString &name, bool filesToo)
{
    const CardIdentity &opened = cardDirIdentity();
    const CardIdentity::Comparison comparison = opened.compare(now);
    if (!comparison.sameFolder)
        return folderRefusal(now);
    const QStringList &changed = comparison.changedFiles;
    if (!filesToo || changed.isEmpty())
        return std::nullopt;
    if (!opened.hasVolumeSerial())
        return Refusal{CardText::tr("Карта в папке \"%1\" сменилась после открытия: на ней %2 %3 "
                                    "(вставлена другая карта или файлы правила другая программа)")
                           .arg(cardDir(),
                                changed.size() == 1 ? CardText::tr("изменён файл настроек")
                                                    : CardText::tr("изменены файлы настроек"),
                                quotedNames(changed)),
                       changed};
    const QString lower = name.toLower();
    if (!changed.contains(lower))
        return std::nullopt;
    return Refusal{CardText::tr("Файл \"%1\" на карте изменён другой программой после открытия").arg(lower), {lower}};
}

std::optional<Refusal> refusalNow(const QString &name, bool filesToo)
{
    return refusal(CardIdentity::of(cardDir(), filesToo ? CardIdentity::Files::Read : CardIdentity::Files::Skip), name,
                   filesToo);
}

FileFailure messageOf(const std::optional<Refusal> &refused)
{
    if (!refused)
        return std::nullopt;
    return refused->message;
}

} // namespace

bool cardDirIsSame()
{
    return !cardDirFailure();
}

FileFailure cardDirFailure()
{
    return messageOf(refusalNow(QString(), true));
}

FileFailure cardSaveFailure(const QString &name)
{
    return messageOf(refusalNow(name, true));
}

FileFailure cardSaveFailureIn(const CardIdentity &now, const QString &name)
{
    return messageOf(refusal(now, name, true));
}

CardError cardGoneError()
{
    return CardError(CardText::tr("Не найдена папка карты \"%1\"").arg(cardDir()));
}

void noteCardFileSaved(const QString &name, QByteArrayView bytes)
{
    cardFolder().identity.noteSaved(name, bytes);
}

void acceptCardFiles(const QStringList &names)
{
    const CardIdentity now = CardIdentity::of(cardDir());
    CardIdentity &opened = cardFolder().identity;
    if (opened.compare(now).sameFolder)
        opened.acceptFiles(now, names);
}

void checkCardDir()
{
    if (std::optional<Refusal> refused = refusalNow(QString(), false))
        throw CardError(refused->message);
}

void checkCardForWriting(const QString &name)
{
    std::optional<Refusal> refused = refusalNow(name, true);
    if (!refused)
        return;
    if (!refused->changedFiles.isEmpty())
        throw CardChangedError(refused->message, refused->changedFiles);
    throw CardError(refused->message);
}
