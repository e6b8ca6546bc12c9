// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardtext.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// How the card and journal layers fail. A file that cannot be read or written
// throws CardError, whose message the user is shown; these layers throw it and
// never catch it, and the screens catch it once per user action. Where failing
// is part of the normal flow (a recording that does not read, a copy the user
// may retry elsewhere, a name that is no date) a function returns a result
// instead: std::optional, an enum, a struct, or a FileFailure.

// The result of a file operation whose failure is part of normal flow:
// nothing on success, else the reason in the user's words.
using FileFailure = std::optional<QString>;

// The one error type of the card and journal layers.
class CardError : public std::runtime_error
{
public:
    explicit CardError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A card file whose content does not read: "Файл "<name>": " and the reason,
// the file named as the card spells it, without its folder.
inline CardError inFileError(const QString &path, const QString &reason)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    return CardError(CardText::tr("Файл \"%1\": %2").arg(name, reason));
}

// "Файл: <path> не найден", the error of a card file that must exist.
inline CardError fileNotFoundError(const QString &path)
{
    return CardError(CardText::tr("Файл: %1 не найден").arg(path));
}
