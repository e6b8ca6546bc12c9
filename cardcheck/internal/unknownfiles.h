// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "findinglist.h"

#include <QFileInfo>
#include <QSet>
#include <QString>

class LogCheck;

// Files and folders of the card that no part of the program reads. Logs are
// the log check's; a folder is walked only when it leads to a recording.
class UnknownFiles
{
public:
    // cardFiles: the names in the card folder itself that other parts read.
    // Both must outlive the object.
    UnknownFiles(const Card &card, const QSet<QString> &cardFiles, const LogCheck &logs);

    // folder: a full path without the final "/"; top for the card folder itself.
    void walk(const QString &folder, bool top);
    // What the walks found, in the order of their paths.
    void report(FindingList &findings);

private:
    bool known(const QFileInfo &entry, bool top) const;

    const qsizetype m_folderSize; // of the card's folder, with its "/"
    const QSet<QString> &m_cardFiles; // names in the card folder itself
    const QSet<QString> &m_recordings;
    const QSet<QString> m_folders;
    QFileInfoList m_unknown;
};
