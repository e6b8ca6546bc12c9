// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FileOps;

// Puts ops in force (FileOps::current()) for the scope's lifetime; scopes
// nest. ops is not owned.
class FileOpsScope
{
public:
    explicit FileOpsScope(FileOps &ops);
    ~FileOpsScope();
    FileOpsScope(const FileOpsScope &) = delete;
    FileOpsScope &operator=(const FileOpsScope &) = delete;

private:
    FileOps *m_previous;
};
