// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/carderror.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

class CardIdentity;
class CardPath;

// A card as the program opened it: its folder (always ending with "/"), what
// that folder was when opened (CardIdentity: the folder's real path, device,
// inode, volume serial and configuration files) and the configuration files
// as the program last saved or accepted them. Whatever reads or writes the
// card is given one; nothing is process-wide, so two cards (a test's, a
// command's) never meet. Copies share one state: a save through any copy is
// known to all, and the state may be read and noted from any thread.
//
// Card file names are matched without regard to case, as on the card's own
// file system, so a card holding "NAIMEN.DAT" works like one holding
// "naimen.dat". An empty Card is no card: no path lies in it and it has no
// files; the checks that need a card say it is gone.
class Card
{
public:
    Card();
    // The folder as it is now (its identity taken at once); a folder that
    // is not there gives a card whose checks say so.
    explicit Card(const QString &folder);

    bool isEmpty() const;
    const QString &folder() const; // ends with "/"; empty for no card

    // folder() + name, spelled as the card spells it when the file exists
    // in another case; folder() + name unchanged when no such file exists.
    QString filePath(const QString &name) const;
    // filePath(name) as a path of this card.
    CardPath file(const QString &name) const;
    // path as a path of this card when it lies in the folder by its text
    // (contains()), else as a path of no card.
    CardPath place(const QString &path) const;
    // path, made from folder() and the names a listing of the folder gave,
    // as a path of this card without its text looked at again: for the
    // readers of thousands of recordings, which check their own names once.
    CardPath found(const QString &path) const;
    // True for a path that names a place in the card folder, by its text
    // alone (the folder itself included).
    bool contains(const QString &path) const;
    // True when realPath, a path with every link resolved, lies in the real
    // path of the card folder (or is it).
    bool containsRealPath(const QString &realPath) const;

    // The identity the card had when opened, with the files saved since.
    CardIdentity identity() const;
    // CardIdentity::persistentKey(): what a cache kept between runs knows
    // the card by.
    QString key() const;

    // Why the folder is not the card opened: "Не найдена папка карты
    // "<folder>""; when the folder could not be looked at, "Не удалось
    // прочитать папку карты "<folder>": <the system's reason>"; when the
    // folder is there but its configuration files are not those opened, and
    // no volume serial says it is the same card, "Карта в папке … сменилась
    // после открытия …". Nothing while it is the card.
    FileFailure failure() const;
    bool isSame() const { return !failure(); }
    // Why a save of name, a file in the card folder, is refused: as
    // failure(), and, on a card whose serial says it is the one opened,
    // "Файл "<name>" на карте изменён …" when another program changed that
    // very configuration file since it was opened or last saved here.
    FileFailure saveFailure(const QString &name) const;
    // The same for now, the card folder as a writer found it open.
    FileFailure saveFailureIn(const CardIdentity &now, const QString &name) const;
    // "Не найдена папка карты "<folder>"".
    CardError goneError() const;

    // Throws failure() when the folder is no longer the one opened (a card
    // pulled while the program runs): what reads the folder as a whole checks
    // first, rather than taking a missing folder for an empty one.
    void check() const;
    // Throws what saveFailure(name) says, or failure() for an empty name:
    // what changes the card's files checks first. A refusal for changed
    // configuration files is a CardChangedError naming them.
    void checkForWriting(const QString &name = QString()) const;

    // Takes in a card file the program has just written (bytes: what it
    // wrote), so that the card still counts as the card opened.
    void noteFileSaved(const QString &name, QByteArrayView bytes) const;
    // Takes the named configuration files (lower case) as they are on the
    // card now, once the user has chosen to go on with them: later saves
    // compare with these. Nothing when the folder is no longer the card.
    void acceptFiles(const QStringList &names) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// folder + relative, each "/"-separated part of relative matched without
// regard to case; parts that match nothing are kept as given.
QString resolveCaseInsensitive(const QString &folder, const QString &relative);
