// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

// What tells one card folder from another: the folder's real path, its
// device and inode, and on FAT the volume's serial number, since another card
// in the same reader gets the same device number and the same root inode. A
// card pulled with its mount point left behind shows as a different folder.
class CardIdentity
{
public:
    // The identity of the folder at path; an empty identity when it is no
    // folder (or cannot be looked at).
    static CardIdentity of(const QString &folder);

    bool isEmpty() const { return m_realPath.isEmpty(); }
    // What names the same card from one insertion to the next: its real path
    // and its FAT volume serial. The device number is left out, since the
    // reader may get another one each time. Empty for an empty identity.
    QString persistentKey() const;
    const QString &realPath() const { return m_realPath; }
    dev_t device() const { return m_device; }

    bool operator==(const CardIdentity &other) const;
    bool operator!=(const CardIdentity &other) const { return !(*this == other); }

private:
    QString m_realPath;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::optional<quint32> m_volumeSerial;
};
