// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops.h"

#include <utility>

// A handle of what reads the card beside the writer, closed with its owner
// unless released.
class OwnedHandle
{
public:
    explicit OwnedHandle(FileOps::Handle handle) : m_handle(handle) {}
    ~OwnedHandle()
    {
        if (isOpen())
            FileOps::systemClose(m_handle);
    }
    OwnedHandle(const OwnedHandle &) = delete;
    OwnedHandle &operator=(const OwnedHandle &) = delete;

    bool isOpen() const { return m_handle != FileOps::kNoHandle; }
    FileOps::Handle get() const { return m_handle; }
    FileOps::Handle release() { return std::exchange(m_handle, FileOps::kNoHandle); }

private:
    FileOps::Handle m_handle;
};
