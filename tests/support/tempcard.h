// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A card folder made by a test, removed with it; it becomes cardDir() for
// the test's lifetime. Files are written and read back as raw bytes.
class TempCard
{
public:
    TempCard();
    // The card as a folder of parent, for tests that watch what lies beside it.
    explicit TempCard(const QString &parent);
    ~TempCard();

    QString dir() const; // ends with "/"
    QString path(const QString &name) const { return dir() + name; }

    // A test sets up the card it opened: while the folder is still the one
    // opened, the card is taken as it is after the write, as if opened again.
    void write(const QString &name, const QByteArray &bytes) const;
    // Text in UTF-8 source form, stored as code page 1251 with "\n" turned into CR LF.
    void writeText(const QString &name, const QString &text) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
};
