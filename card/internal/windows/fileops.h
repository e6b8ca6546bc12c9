// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileopsscope.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The system calls of the card writer on Windows, one virtual function each,
// so that a test can fail any one of them with the error it chooses. The
// default passes every call to the system: each returns what the call
// returns and leaves GetLastError() as the system set it. Paths are absolute
// and go to the system with the "\\?\" prefix: long paths work, and no name
// is taken for a device or stripped of a trailing dot.
class FileOps
{
public:
    // A file or folder as the system holds it open: a HANDLE.
    using Handle = void *;
    static inline Handle const kNoHandle = reinterpret_cast<Handle>(qintptr(-1)); // INVALID_HANDLE_VALUE
    // What a replaced file passes on to the file taking its place.
    struct Kept
    {
        quint32 attributes; // hidden, system, archive: what the new file takes on
    };
    struct Information
    {
        quint32 attributes = 0;
        quint32 volumeSerial = 0;
        quint64 index = 0; // the file index, unique on its volume
        qint64 size = 0;
    };
    // The system's text for the last failed call, in the user's language.
    static QString lastError();
    // path as the system takes it: native separators, "\\?\" (or "\\?\UNC\")
    // before an absolute path.
    static std::wstring nativePath(const QString &path);

    // The system's own calls, for what reads the card beside the writer
    // (its identity, a checked open), which tests do not fail.
    static Handle systemOpen(const QString &path, quint32 access, quint32 share, quint32 disposition, quint32 flags);
    static std::optional<quint32> systemAttributes(const QString &path);
    static bool systemInformation(Handle file, Information *info);
    static bool systemRemoveOnClose(Handle file);
    static bool systemClose(Handle file);

    virtual ~FileOps() = default;

    // CreateFileW; kNoHandle on failure.
    virtual Handle open(const QString &path, quint32 access, quint32 share, quint32 disposition, quint32 flags);
    virtual std::optional<quint32> attributes(const QString &path); // GetFileAttributesW
    virtual bool information(Handle file, Information *info);      // GetFileInformationByHandle
    virtual bool write(Handle file, const void *data, quint32 size, quint32 *written);
    virtual bool setAttributes(Handle file, quint32 attributes); // only those given; 0 changes nothing
    virtual bool flush(Handle file);                             // FlushFileBuffers
    // Renames the file open as file to name, a path in the same folder,
    // replacing a file there, while the handle stays open.
    virtual bool rename(Handle file, const QString &name);
    virtual bool removeOnClose(Handle file); // the file goes when its last handle closes
    virtual bool move(const QString &from, const QString &to); // MoveFileExW, replacing, written through
    virtual bool close(Handle file);

    // The calls in force: the system's, unless a Scope put others in place.
    static FileOps &current();
    using Scope = FileOpsScope;

private:
    friend class FileOpsScope;
    static FileOps *&inForce();
};
