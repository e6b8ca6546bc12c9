// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardpath.h"
#include "card/cataloguetree.h"

#include <QByteArray>
#include <QString>

// "naimen.dat": "0-___", the names numbered from 1, an empty line and
// "255-Удалить". Names load as group nodes without children. The names are
// the tree; this is only their file form, bytes in and out: the page that
// shows them holds the path and saves through replaceFile.
namespace NamesFile {

// Codes 1..254 number the names; 0 and 255 belong to the first and closing lines.
constexpr int kMaxNames = 254;

// Clears tree and fills it from the file at path. Throws CardError "Файл:
// <path> не найден" when it is missing, or loadBytes's error. tree may be
// null: the file is then only read through.
void read(const CardPath &path, CatalogueTree *tree);
// The same from the file's bytes in memory.
void treeFromBytes(const QByteArray &bytes, CatalogueTree *tree);
// The file's bytes; refuses more than 254 names (CardError).
QByteArray toBytes(const CatalogueTree &tree);

} // namespace NamesFile
