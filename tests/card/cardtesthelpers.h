// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/carderror.h"
#include "card/cp1251.h"
#include "withoutroot.h"

#include <QFile>
#include <QStringList>

#include <optional>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#else
#include <signal.h>
#include <sys/resource.h>
#endif

// Card text as the card holds it: code page 1251, "\n" written as CR LF.
inline QByteArray cardBytes(const QString &text)
{
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return Cp1251::encode(crlf);
}

// Whether a and b name the same place of a card as its file system sees it:
// Windows gives a file back as it was asked for, in any case; POSIX systems
// spell it as the card does.
inline bool isSameCardPath(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

// The message of the CardError that call throws, or "<no error>".
template <class Call> QString errorOf(Call &&call)
{
    try {
        call();
    } catch (const CardError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// Windows has no per-process file size limit, and a folder's read-only
// attribute does not keep files from being made in it: a full or
// write-protected card made that way exists on POSIX systems only. The
// failing-call tests give those failures on every system.
constexpr const char *kNoWindowsLimits = "Windows has no file size limit and no unwritable folder bit";

// Makes folder unwritable (but open to others, so that the test still gets in
// without root's rights) for the test's lifetime.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &folder) : m_folder(folder), m_permissions(QFile::permissions(folder))
    {
        QFile::setPermissions(folder,
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                  | QFile::ReadOther | QFile::ExeOther);
        m_withoutRoot.emplace();
    }
    ~UnwritableFolder()
    {
        m_withoutRoot.reset();
        QFile::setPermissions(m_folder, m_permissions);
    }

private:
    QString m_folder;
    QFile::Permissions m_permissions;
    std::optional<WithoutRoot> m_withoutRoot;
};

// Keeps file, in folder, from being changed, replaced, renamed or removed for
// the test's lifetime, as the system refuses it: on POSIX systems the folder
// is made unwritable; on Windows the file is held open sharing nothing, as
// another program may hold it.
class UnchangeableFile
{
public:
    UnchangeableFile(const QString &folder, const QString &file)
#ifdef Q_OS_WIN
        : m_held(CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(folder + u'/' + file).utf16()),
                             GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
        Q_UNUSED(folder);
    }
    ~UnchangeableFile() { CloseHandle(m_held); }

private:
    HANDLE m_held;
#else
        : m_folder(folder)
    {
        Q_UNUSED(file);
    }

private:
    UnwritableFolder m_folder;
#endif
};

#ifndef Q_OS_WIN
// Files this process writes may not grow beyond bytes: a full card, as far as
// the writer can tell. Root is bound by it too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};
#endif
