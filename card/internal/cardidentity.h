// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops.h" // the system's calls, as the build chose them

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What tells one card folder from another: the folder's real path, its
// device and inode (on Windows the volume serial and the file index), on FAT
// (and on Windows always) the volume's serial number, and the contents of
// the card's configuration files. Another card in the same reader, or
// another file system mounted at the same place, may get the same device
// number and the same root inode, and exFAT, a FAT card under FUSE or tmpfs
// give no serial to compare; the configuration files still differ, if only
// in one byte, so their contents are compared rather than their sizes and
// times. Two cards cloned from one image cannot be told apart. A card pulled
// with its mount point left behind shows as a different folder.
//
// A configuration file that is a link is followed, as the writer follows it:
// its contents are what the telephone reads.
class CardIdentity
{
public:
    // Whether the configuration files are read: only a comparison of them
    // needs them, and on a slow card each costs a read.
    enum class Files { Read, Skip };
    // The identity of the folder at path; an empty identity when it is no
    // folder or cannot be looked at (failure() then says why).
    static CardIdentity of(const QString &folder, Files files = Files::Read);
    // The same of the folder open as folder, whose real path is realPath.
    static CardIdentity ofOpenFolder(FileOps::Handle folder, const QString &realPath, Files files = Files::Read);

    bool isEmpty() const { return m_realPath.isEmpty(); }
    // Why an empty identity is empty: the system's text, and whether the
    // folder is simply not there (no such file or folder).
    const QString &failure() const { return m_failure; }
    bool isMissing() const { return m_missing; }
    // What names the same card from one insertion to the next: its real path
    // and its FAT volume serial. The device number is left out, since the
    // reader may get another one each time. Empty for an empty identity.
    QString persistentKey() const;
    const QString &realPath() const { return m_realPath; }
    quint64 device() const { return m_device; }
    // With a serial the card tells itself from another card; without one,
    // only its configuration files can.
    bool hasVolumeSerial() const { return m_volumeSerial.has_value(); }

    // How now, the identity of a folder as it is now, compares with this
    // card: whether it is the same folder (path, device, inode, serial) and
    // which configuration files (lower case) differ from what was remembered.
    struct Comparison
    {
        bool sameFolder = false;
        QStringList changedFiles;
    };
    Comparison compare(const CardIdentity &now) const;

    // Takes in a configuration file the program itself has just written
    // (name as in the folder, bytes what it wrote), so that the save does not
    // make the card look like another.
    void noteSaved(const QString &name, QByteArrayView bytes);
    // Takes the named configuration files as they are in now: the user chose
    // to go on with what another program, or another card, put there.
    void acceptFiles(const CardIdentity &now, const QStringList &names);

private:
    // One configuration file as it was found; a file missing then is not
    // compared until the program writes it.
    struct FileDigest
    {
        QString name; // lower case
        QByteArray digest;
    };
    // Configuration files are a few kilobytes; one larger is compared by its
    // size and its first bytes, so that a hostile card cannot make every save
    // read megabytes.
    static constexpr qint64 kComparedBytes = qint64(1) << 20;
    static QByteArray digestOf(QByteArrayView bytes, qint64 size);
    // What a file that is there but does not read, or is no regular file,
    // gives: the same each time, and unlike any contents.
    static QByteArray unreadableDigest();
    static QList<FileDigest> digestsIn(FileOps::Handle folder, const QString &realPath);
    void remember(const FileDigest &file);

    // The system's part: the digest of the configuration file entry names in
    // the folder (a link followed; none when there is no such file), and the
    // entries whose names, without regard to case, are configuration files.
    static std::optional<QByteArray> fileDigest(FileOps::Handle folder, const QString &realPath,
                                                const QString &entry);
    static QStringList configurationEntries(FileOps::Handle folder, const QString &realPath);

    QString m_realPath;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    std::optional<quint32> m_volumeSerial;
    QList<FileDigest> m_files;
    QString m_failure;
    bool m_missing = false;
};
