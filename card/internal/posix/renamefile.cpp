// SPDX-License-Identifier: GPL-3.0-or-later
// The rename of a card file on a POSIX system: renameat relative to the
// folder's descriptor, then the folder synced.
#include "card/savefile.h"

#include "card/cardtext.h"
#include "cardwriter.h"
#include "fileops.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

#include <cerrno>
#include <utility>

namespace {

QString failedStep(const char *step)
{
    return CardText::tr(step) + QStringLiteral(": ") + qt_error_string(errno);
}

// The folder's descriptor, closed with its owner; the closing is checked by
// close() when the result matters.
class Folder
{
public:
    explicit Folder(const QString &path)
        : m_fd(FileOps::current().openAt(AT_FDCWD, QFile::encodeName(path).constData(),
                                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0))
    {
    }
    ~Folder()
    {
        if (m_fd >= 0)
            FileOps::current().close(m_fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    int fd() const { return m_fd; }
    int close() { return FileOps::current().close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

} // namespace

RenameOutcome renameFile(const QString &source, const QString &target)
{
    FileOps &ops = FileOps::current();
    Folder folder(QFileInfo(source).absolutePath());
    if (folder.fd() < 0)
        return {failedStep(FolderStep::kOpen), false};
    if (ops.renameAt(folder.fd(), QFile::encodeName(QFileInfo(source).fileName()).constData(),
                     QFile::encodeName(QFileInfo(target).fileName()).constData())
        != 0)
        return {qt_error_string(errno), false};
    FileFailure unconfirmed;
    if (ops.sync(folder.fd()) != 0)
        unconfirmed = failedStep(FolderStep::kSync);
    if (folder.close() != 0 && !unconfirmed)
        unconfirmed = failedStep(FolderStep::kClose);
    if (unconfirmed)
        return {CardText::tr("файл переименован, но носитель не подтвердил запись (%1)").arg(*unconfirmed), true};
    return {std::nullopt, true};
}
