// SPDX-License-Identifier: GPL-3.0-or-later
// The calls in force, whichever system's FileOps the build declares.
#include "fileopsscope.h"

#include "fileops.h"

FileOps *&FileOps::inForce()
{
    static FileOps system;
    static FileOps *ops = &system;
    return ops;
}

FileOps &FileOps::current()
{
    return *inForce();
}

FileOpsScope::FileOpsScope(FileOps &ops) : m_previous(FileOps::inForce())
{
    FileOps::inForce() = &ops;
}

FileOpsScope::~FileOpsScope()
{
    FileOps::inForce() = m_previous;
}
