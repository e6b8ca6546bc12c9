// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The system's conversion of text into the byte encodings of locales and
// consoles, for LocaleEncoder; one implementation per platform, chosen by the
// build: posix/ asks Qt, which has ICU's encodings; windows/ asks the
// system's code pages, since Qt there knows no encodings beyond Unicode's.

// The name of codeset in the spelling encodeExactly takes ("KOI8-R",
// "windows-1251" on Linux; "CP866", "CP1251", "UTF-8" on Windows); empty when
// the system has no such encoding.
QByteArray encodingName(const QByteArray &codeset);

// text in encoding (as encodingName gives it); nothing when a character of
// text has no bytes there.
std::optional<QByteArray> encodeExactly(const QByteArray &encoding, const QString &text);

// The encoding of the process's text for people: the locale's codeset
// (nl_langinfo) on Linux, the console's code page on Windows.
QByteArray processCodeset();
