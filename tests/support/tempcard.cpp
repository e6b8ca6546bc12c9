// SPDX-License-Identifier: GPL-3.0-or-later
#include "tempcard.h"

#include "card/carddir.h"
#include "card/cp1251.h"
#include "cardidentity.h"

#include <QFile>
#include <QFileInfo>

TempCard::TempCard()
{
    setCardDir(m_dir.path());
}

TempCard::TempCard(const QString &parent)
    : m_dir(parent + QStringLiteral("/card-XXXXXX"))
{
    setCardDir(m_dir.path());
}

TempCard::~TempCard()
{
    setCardDir(QString());
}

QString TempCard::dir() const
{
    return m_dir.path() + u'/';
}

void TempCard::write(const QString &name, const QByteArray &bytes) const
{
    const bool opened = cardDir() == dir()
        && cardDirIdentity().compare(CardIdentity::of(dir())).sameFolder;
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file");
    file.close();
    if (opened)
        setCardDir(dir());
}

void TempCard::writeText(const QString &name, const QString &text) const
{
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    write(name, Cp1251::encode(crlf));
}

QByteArray TempCard::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempCard::exists(const QString &name) const
{
    return QFileInfo::exists(path(name));
}
