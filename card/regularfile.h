// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/carderror.h"
#include "card/cardpath.h"
#include "card/cardtext.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QFile;

// Opens path for reading into file, only when it is a regular file: a FIFO,
// a socket, a device or a folder is refused before it is opened, and the open
// does not wait on one swapped in meanwhile (it is non-blocking, and the
// opened descriptor is checked again). A path the card handed out is read
// only when the real path of the file opened, links followed, lies in that
// card's folder too.
// The reason on failure: "это не обычный файл", "файл лежит вне папки карты",
// or the system's text. file owns the descriptor it gets.
FileFailure openRegularFile(QFile &file, const CardPath &path);

struct FileHead
{
    QByteArray bytes; // the first bytes asked for, fewer when the file is shorter
    qint64 fileSize = 0;
};

// The head of the file at path, checked as openRegularFile checks it but in
// fewer system calls: for reading thousands of recording headers. Nothing
// when the file cannot be read. wanted, when given, is asked after the read
// how many first bytes are needed in all, and the file is read on to that
// many while it asks for more than it was given: a header whose length shows
// only in its first bytes reads at one open.
std::optional<FileHead> readRegularFileHead(const CardPath &path, qint64 size,
                                            const std::function<qint64(const FileHead &)> &wanted = {});

// The reason openRegularFile gives for a path that is no regular file, and the
// one given for a card path whose real path leaves the card folder: texts of
// CardText, translated where a refusal is made.
inline constexpr const char *kNotRegularFile = QT_TRANSLATE_NOOP("CardText", "это не обычный файл");
inline constexpr const char *kOutsideCard = QT_TRANSLATE_NOOP("CardText", "файл лежит вне папки карты");
