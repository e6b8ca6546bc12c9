// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "cardcheck/finding.h"
#include "journals/daylogs.h"
#include "journals/folderindex.h"

#include <QSet>
#include <QString>

class FindingList;

// The day logs and the recordings they name, read with the journals' own
// reader, record parser and time reading: log names the journals do not take
// for dates, logs that do not read, lines the journals skip or show with a
// broken time, records of kinds no journal shows, calls whose recording is
// missing, unreadable or named outside the card.
class LogCheck
{
public:
    LogCheck(const Card &card, FindingList &findings) : m_card(card), m_findings(findings), m_index(card) {}

    void run();

    // The recordings the logs name that lie on the card, and the folders that
    // hold them, as full paths.
    const QSet<QString> &recordings() const { return m_recordings; }
    const QSet<QString> &recordingFolders() const { return m_folders; }

private:
    void checkNames(const QVector<LogDayFile> &days);
    void checkDefaultInterval(const QVector<LogDayFile> &days);
    void checkDay(const LogDayFile &file);
    void checkLine(int number, QByteArrayView line);
    void checkRecording(int number, QByteArrayView nameBytes);
    void addCounted(const char *kind, Severity severity, int line, const QString &text); // kind: a CardCheckText source
    void addRecording(const CardPath &path);

    Card m_card;
    FindingList &m_findings;
    FolderIndex m_index;
    LogDay m_day;
    QString m_file; // the day's file name, as findings name it
    QSet<QString> m_recordings;
    QSet<QString> m_folders;
    QString m_lastFolder; // calls of a day mostly share one
};
