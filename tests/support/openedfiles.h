// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The files opened in a folder while this lives, by anyone, this process
// included, the folder's own listing left out: what tells a recording read
// from one left alone, and in what order they were read. Linux tells opens
// (inotify); Windows tells changes to a folder, never a read, so there a test
// that watches opens is skipped with unsupported()'s reason.
class OpenedFiles
{
public:
    explicit OpenedFiles(const QString &folder);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles &) = delete;
    OpenedFiles &operator=(const OpenedFiles &) = delete;

    // Empty where opens are told; otherwise why they are not.
    static QString unsupported();

    // The names opened since the last call, in order.
    QStringList names() const;
    int opened() const { return int(names().size()); }

private:
    int m_fd = -1;
};
