// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cataloguetree.h"

#include <QByteArray>
#include <QString>

// "naimen.dat": "0-___", the names numbered from 1, an empty line and
// "255-Удалить". Names load as group nodes without children.
class NamesFile
{
public:
    // Codes 1..254 number the names; 0 and 255 belong to the first and closing lines.
    static constexpr int kMaxNames = 254;

    // Remembers path even when the file is missing (CardError "Файл: <path>
    // не найден"), so that a later save creates it. tree may be null: the file
    // is then only read through.
    void loadFromFile(const QString &path, CatalogueTree *tree);
    // The same from the file's bytes in memory, leaving fileName() alone.
    static void treeFromBytes(const QByteArray &bytes, CatalogueTree *tree);

    // Refuses more than 254 names before writing anything (CardError).
    void saveToFile(const QString &path, const CatalogueTree &tree) const;
    // The bytes saveToFile writes, refusing what it refuses.
    static QByteArray toBytes(const CatalogueTree &tree);
    void saveFile(const CatalogueTree &tree) const { saveToFile(m_fileName, tree); }

    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
