#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

// Card folders listed once and looked up without regard to case, so that an
// assembly over a thousand days and their recordings lists each folder once
// instead of once per day or per record. Holds what it listed until destroyed.
class FolderIndex
{
public:
    // The path of the file named name in folder (ending with "/"), spelled as
    // the card spells it; empty when there is no such file.
    QString filePath(const QString &folder, const QString &name);

    // CardDir() + the recording named in a log line: "\" separates folders,
    // each part matched without regard to case (kept as given when nothing
    // matches). Empty for an empty name and for one that points outside the
    // card folder: absolute, with a drive or with a ".." part.
    QString recordingPath(QStringView nameWav);

private:
    struct Entry
    {
        QString name;
        bool isDir = false;
    };
    struct Listing
    {
        QHash<QString, Entry> byName;
        QHash<QString, QString> byLowerName; // lower-case name -> name
    };

    const Listing &listing(const QString &folder);
    const Entry *find(const QString &folder, const QString &name);

    QHash<QString, Listing> m_listings;
};
