// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

// A file of a card that this process cannot read while the object lives,
// the way each system refuses a read: on POSIX the file has no permission at
// all and root is dropped (WithoutRoot; the folder is opened to others for
// it), on Windows another holder keeps it open sharing nothing, as a program
// that has the file open for itself does. The file must exist.
class UnreadableFile
{
public:
    explicit UnreadableFile(const QString &path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

private:
    struct Hold;
    std::unique_ptr<Hold> m_hold;
};
