// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// What tells one card folder from another: the folder's real path, its
// device and inode, on FAT the volume's serial number, and the size and
// modification time of the card's configuration files. Another card in the
// same reader, or another file system mounted at the same place, may get the
// same device number and the same root inode, and a FAT card under FUSE has
// no serial to compare; its configuration files still differ. Two cards
// cloned from one image cannot be told apart. A card pulled with its mount
// point left behind shows as a different folder.
//
// The files' inode numbers are left out: FAT has none on the medium, and the
// kernel numbers a file anew when it reads its entry again.
class CardIdentity
{
public:
    // The identity of the folder at path; an empty identity when it is no
    // folder or cannot be looked at (failure() then gives errno's value).
    static CardIdentity of(const QString &folder);

    bool isEmpty() const { return m_realPath.isEmpty(); }
    int failure() const { return m_failure; }
    // What names the same card from one insertion to the next: its real path
    // and its FAT volume serial. The device number is left out, since the
    // reader may get another one each time. Empty for an empty identity.
    QString persistentKey() const;
    const QString &realPath() const { return m_realPath; }
    dev_t device() const { return m_device; }

    // True when the folder open as fd, whose fstat is info, is this card's
    // folder: the same device and inode, and the same configuration files.
    bool isFolder(int fd, const struct stat &info) const;

    // Takes in a configuration file the program itself has just written in
    // the folder (name as in the folder, info its fstat), so that the save
    // does not make the card look like another.
    void noteSaved(const QString &name, const struct stat &info);

    // How now, the identity of a folder as it is now, compares with this
    // card: the same folder with every configuration file remembered
    // unchanged, the same folder with files changed, or another folder.
    enum class Match { Same, FilesChanged, OtherFolder };
    Match compare(const CardIdentity &now) const;

private:
    // One configuration file as it was found; a file missing then is not
    // compared until the program writes it.
    struct FileStamp
    {
        QString name; // lower case
        off_t size = 0;
        time_t modified = 0;
        bool operator==(const FileStamp &other) const;
    };
    static QList<FileStamp> stampsIn(int fd);
    bool sameFilesIn(int fd) const;
    bool sameFiles(const QList<FileStamp> &now) const;

    QString m_realPath;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::optional<quint32> m_volumeSerial;
    QList<FileStamp> m_files;
    int m_failure = 0;
};
