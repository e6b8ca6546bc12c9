// SPDX-License-Identifier: GPL-3.0-or-later
#include "tempcard.h"

#include "card/cp1251.h"

#include <QFile>
#include <QFileInfo>

// Keeps a card in a temporary folder whose files tests write and read directly. After each write
// the Card is told to accept the file, under its lower-case name.
TempCard::TempCard() : m_card(m_dir.path())
{
}

TempCard::TempCard(const QString &parent)
    : m_dir(parent + QStringLiteral("/card-XXXXXX"))
    , m_card(m_dir.path())
{
}

QString TempCard::dir() const
{
    return m_dir.path() + u'/';
}

void TempCard::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    // A short write counts as a failure too, and qFatal ends the process.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file");
    // Closing flushes QFile's buffer before the card is told.
    file.close();
    m_card.acceptFiles({name.toLower()});
}

void TempCard::writeText(const QString &name, const QString &text) const
{
    QString crlf = text;
    // Expects bare "\n": "\r\n" would become "\r\r\n".
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    write(name, Cp1251::encode(crlf));
}

QByteArray TempCard::read(const QString &name) const
{
    QFile file(path(name));
    // A missing file reads like an empty one; exists() tells them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempCard::exists(const QString &name) const
{
    return QFileInfo::exists(path(name));
}
