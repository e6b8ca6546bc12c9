// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Text for people at a terminal (the help, the check's findings, the messages)
// in the encoding of the user's locale, so that a KOI8-R or a CP1251 console
// shows the Russian texts as well as a UTF-8 one. A locale that names no
// Cyrillic encoding (the C or POSIX locale: ASCII) or one Qt does not know
// gets UTF-8, which is what terminals, journald and cron's mail read today;
// ASCII would turn every Russian word into question marks. Never fails: a
// character the encoding lacks becomes a plain stand-in ("«" a quote, "—" a
// hyphen) or "?".
class LocaleEncoder
{
public:
    // codeset as nl_langinfo(CODESET) names it: "UTF-8", "KOI8-R", "CP1251",
    // "ANSI_X3.4-1968"; on Windows a code page: "CP866", "CP1251".
    explicit LocaleEncoder(const QByteArray &codeset);

    // The encoding of the process's locale (LC_CTYPE), read once the
    // application object has set the locale from the environment; on Windows
    // the console's code page.
    static LocaleEncoder ofProcess();

    QByteArray encode(const QString &text) const;

private:
    QByteArray m_name; // the encoding, in Qt's spelling ("UTF-8", "KOI8-R", "windows-1251")
};
