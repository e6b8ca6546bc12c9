// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "faultschedule.h"
#include "fileops.h"

#include <windows.h>

// The card writer's system calls, each logged by name and passed on to the
// system, except the one the schedule fails (FaultSchedule), which fails
// with error instead (a Windows error code). In force for its lifetime.
class FaultyOps : public FileOps, public FaultSchedule
{
public:
    // What a test fails calls with: the errors of a card giving an I/O error
    // and of a full card, and the text the writer then gives.
    static constexpr int kIoError = ERROR_IO_DEVICE;
    static constexpr int kNoSpace = ERROR_DISK_FULL;
    static QString reason(int error)
    {
        SetLastError(DWORD(error));
        return FileOps::lastError();
    }
    // The calls that write a temporary file's bytes, make them durable, and
    // put the new file in its target's place.
    static constexpr const char *kWriteCall = "write";
    static constexpr const char *kSyncDataCall = "flush";
    static constexpr const char *kReplaceCall = "rename";

    explicit FaultyOps(int failAt = 0, int error = kIoError, const char *only = nullptr)
        : FaultSchedule(failAt, only), m_error(error)
    {
    }

    Handle open(const QString &path, quint32 access, quint32 share, quint32 disposition, quint32 flags) override
    {
        return fails("open") ? kNoHandle : FileOps::open(path, access, share, disposition, flags);
    }
    std::optional<quint32> attributes(const QString &path) override
    {
        return fails("attributes") ? std::nullopt : FileOps::attributes(path);
    }
    bool information(Handle file, Information *info) override
    {
        return !fails("information") && FileOps::information(file, info);
    }
    bool write(Handle file, const void *data, quint32 size, quint32 *written) override
    {
        return !fails("write") && FileOps::write(file, data, size, written);
    }
    bool setAttributes(Handle file, quint32 attributes) override
    {
        return !fails("setAttributes") && FileOps::setAttributes(file, attributes);
    }
    bool flush(Handle file) override { return !fails("flush") && FileOps::flush(file); }
    bool rename(Handle file, const QString &name) override { return !fails("rename") && FileOps::rename(file, name); }
    bool removeOnClose(Handle file) override { return !fails("removeOnClose") && FileOps::removeOnClose(file); }
    bool move(const QString &from, const QString &to) override { return !fails("move") && FileOps::move(from, to); }
    // A failed close still releases the handle, as on Windows.
    bool close(Handle file) override
    {
        const bool failing = fails("close");
        const bool result = FileOps::close(file);
        if (!failing)
            return result;
        SetLastError(DWORD(m_error));
        return false;
    }

private:
    bool fails(const char *call)
    {
        if (!failsNow(call))
            return false;
        SetLastError(DWORD(m_error));
        return true;
    }

    int m_error;
    Scope m_scope{*this};
};
