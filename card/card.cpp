// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"

#include "card/cardchangederror.h"
#include "card/cardpath.h"
#include "card/cardtext.h"
#include "cardidentity.h"
#include "entryspelling.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

// The folder's names are fixed when the card is opened; the identity changes
// as the program saves, from whichever thread saves.
struct Card::State
{
    QString folder;
    QString cleanFolder; // absolute, without the last "/", for contains()
    QString realPath;    // of the folder when opened, for containsRealPath()
    mutable QMutex mutex;
    CardIdentity identity;
};

namespace {

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath());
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

FileFailure messageOf(const std::optional<Refusal> &refused)
{
    if (!refused)
        return std::nullopt;
    return refused->message;
}

} // namespace

Card::Card() : m_state(std::make_shared<State>())
{
}

Card::Card(const QString &folder) : Card()
{
    if (folder.isEmpty())
        return;
    m_state->folder = folder.endsWith(u'/') ? folder : folder + u'/';
    m_state->cleanFolder = cleanAbsolute(folder);
    m_state->identity = CardIdentity::of(folder);
    m_state->realPath = m_state->identity.realPath();
}

bool Card::isEmpty() const
{
    return m_state->folder.isEmpty();
}

const QString &Card::folder() const
{
    return m_state->folder;
}

QString Card::filePath(const QString &name) const
{
    return resolveCaseInsensitive(folder(), name);
}

CardPath Card::file(const QString &name) const
{
    return CardPath(filePath(name), *this);
}

CardPath Card::place(const QString &path) const
{
    return contains(path) ? CardPath(path, *this) : CardPath(path);
}

CardPath Card::found(const QString &path) const
{
    return CardPath(path, *this);
}

bool Card::contains(const QString &path) const
{
    return !path.isEmpty() && isWithin(cleanAbsolute(path), m_state->cleanFolder);
}

bool Card::containsRealPath(const QString &realPath) const
{
    return !realPath.isEmpty() && isWithin(realPath, m_state->realPath);
}

CardIdentity Card::identity() const
{
    const QMutexLocker lock(&m_state->mutex);
    return m_state->identity;
}

QString Card::key() const
{
    return identity().persistentKey();
}

namespace {

std::optional<Refusal> folderRefusal(const Card &card, const CardIdentity &now)
{
    if (now.isEmpty() && !now.isMissing())
        return Refusal{CardText::tr("Не удалось прочитать папку карты \"%1\": %2").arg(card.folder(), now.failure()),
                       {}};
    return Refusal{card.goneError().message(), {}};
}

// Why now, the card folder as it is, takes no save of name (empty: of no
// file in particular); filesToo: the configuration files count, not only the
// folder. A card with a volume serial is told by it, so a configuration file
// another program changed stops only its own save; without a serial a
// changed file may as well be another card's, and stops every save.
std::optional<Refusal> refusal(const Card &card, const CardIdentity &now, const QString &name, bool filesToo)
{
    const CardIdentity opened = card.identity();
    const CardIdentity::Comparison comparison = opened.compare(now);
    if (!comparison.sameFolder)
        return folderRefusal(card, now);
    const QStringList &changed = comparison.changedFiles;
    if (!filesToo || changed.isEmpty())
        return std::nullopt;
    if (!opened.hasVolumeSerial())
        return Refusal{CardText::tr("Карта в папке \"%1\" сменилась после открытия: на ней %2 %3 "
                                    "(вставлена другая карта или файлы правила другая программа)")
                           .arg(card.folder(),
                                changed.size() == 1 ? CardText::tr("изменён файл настроек")
                                                    : CardText::tr("изменены файлы настроек"),
                                quotedNames(changed)),
                       changed};
    const QString lower = name.toLower();
    if (!changed.contains(lower))
        return std::nullopt;
    return Refusal{CardText::tr("Файл \"%1\" на карте изменён другой программой после открытия").arg(lower), {lower}};
}

std::optional<Refusal> refusalNow(const Card &card, const QString &name, bool filesToo)
{
    const CardIdentity now =
        CardIdentity::of(card.folder(), filesToo ? CardIdentity::Files::Read : CardIdentity::Files::Skip);
    return refusal(card, now, name, filesToo);
}

} // namespace

FileFailure Card::failure() const
{
    return messageOf(refusalNow(*this, QString(), true));
}

FileFailure Card::saveFailure(const QString &name) const
{
    return messageOf(refusalNow(*this, name, true));
}

FileFailure Card::saveFailureIn(const CardIdentity &now, const QString &name) const
{
    return messageOf(refusal(*this, now, name, true));
}

CardError Card::goneError() const
{
    return CardError(CardText::tr("Не найдена папка карты \"%1\"").arg(folder()));
}

void Card::check() const
{
    if (std::optional<Refusal> refused = refusalNow(*this, QString(), false))
        throw CardError(refused->message);
}

void Card::checkForWriting(const QString &name) const
{
    std::optional<Refusal> refused = refusalNow(*this, name, true);
    if (!refused)
        return;
    if (!refused->changedFiles.isEmpty())
        throw CardChangedError(refused->message, *this, refused->changedFiles);
    throw CardError(refused->message);
}

void Card::noteFileSaved(const QString &name, QByteArrayView bytes) const
{
    const QMutexLocker lock(&m_state->mutex);
    m_state->identity.noteSaved(name, bytes);
}

void Card::acceptFiles(const QStringList &names) const
{
    const CardIdentity now = CardIdentity::of(folder());
    const QMutexLocker lock(&m_state->mutex);
    if (m_state->identity.compare(now).sameFolder)
        m_state->identity.acceptFiles(now, names);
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
