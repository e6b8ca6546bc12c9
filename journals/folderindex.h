// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/cardpath.h"

#include <QHash>
#include <QString>
#include <QStringView>

// Card folders listed once and looked up without regard to case, so that an
// assembly over thousands of calls lists each recording folder once instead
// of once per record. Only folders that exist are listed,
// each under its real path once a link leads to it, so what it holds grows
// with the card's folders, not with the names looked up. Holds what it listed
// until destroyed.
class FolderIndex
{
public:
    explicit FolderIndex(Card card) : m_card(std::move(card)) {}

    // Recording names longer than the longest path the card's system can hold,
    // or with more folder parts than any recording the telephone writes, are
    // no recordings of the card.
    static constexpr qsizetype kMaxRecordingName = 260;
    static constexpr qsizetype kMaxRecordingParts = 32;

    // True for a recording name past those bounds.
    static bool exceedsBounds(QStringView recording);

    // The card's folder + the recording named in a log line: "\" separates folders,
    // each part matched without regard to case. Resolution stops at the first
    // part that does not exist: the rest is kept as given. A part that is a
    // link is replaced by its real path. Empty for an empty name, one that
    // exceedsBounds, one that is absolute or has a drive or a ".." part, and one whose links
    // lead outside the card folder.
    CardPath recordingPath(QStringView recording);

    // How many folders it has listed, for the tests' and benchmarks' figures.
    qsizetype listedFolders() const { return m_listings.size(); }

private:
    struct Entry
    {
        QString name;
        bool isDir = false;  // links followed
        bool isLink = false;
    };
    struct Listing
    {
        QHash<QString, Entry> byName;
        QHash<QString, QString> byLowerName; // lower-case name -> name
    };

    const Listing &listing(const QString &folder);
    const Entry *find(const QString &folder, const QString &name);

    Card m_card;
    QHash<QString, Listing> m_listings;
};
