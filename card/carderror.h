#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the card and journal layers: it carries the message
// the user is shown. These layers throw it and never catch it; the screens'
// application-wide handler shows it.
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
    return CardError(QStringLiteral("Файл \"%1\": %2").arg(name, reason));
}

// "Файл: <path> не найден", the error of a card file that must exist.
inline CardError fileNotFoundError(const QString &path)
{
    return CardError(QStringLiteral("Файл: ") + path + QStringLiteral(" не найден"));
}
