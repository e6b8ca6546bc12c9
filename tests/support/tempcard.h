// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/cardpath.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A card folder made by a test, removed with it, and the card opened on it
// (card()). Files are written and read back as raw bytes.
class TempCard
{
public:
    TempCard();
    // The card as a folder of parent, for tests that watch what lies beside it.
    explicit TempCard(const QString &parent);

    const Card &card() const { return m_card; }
    QString dir() const; // ends with "/"
    QString path(const QString &name) const { return dir() + name; }
    // path(name) as a path of card().
    CardPath file(const QString &name) const { return m_card.place(path(name)); }
    // Opens the folder again as a new card(), as the program does at start-up;
    // the paths and copies of the card before stay with it.
    void reopen() { m_card = Card(dir()); }

    // A test sets up the card it opened: while the folder is still the one
    // opened, the card is taken as it is after the write, as if opened again.
    void write(const QString &name, const QByteArray &bytes) const;
    // Text in UTF-8 source form, stored as code page 1251 with "\n" turned into CR LF.
    void writeText(const QString &name, const QString &text) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
    Card m_card; // after m_dir: opened on it
};
