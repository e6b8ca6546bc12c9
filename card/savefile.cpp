// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile.h"

#include "carddir.h"
#include "carderror.h"
#include "cardwriter.h"
#include "fileops.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

QString failedStep(const QString &step)
{
    return step + QStringLiteral(": ") + qt_error_string(errno);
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

// The one message of every file that cannot be saved.
void throwUnlessSaved(const QString &path, const FileFailure &failure)
{
    if (!failure)
        return;
    if (path.isEmpty())
        throw CardError(QStringLiteral("Не удалось сохранить файл: ") + *failure);
    throw CardError(QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(path, *failure));
}

} // namespace

FileFailure tryReplaceFile(const QString &path, const QByteArray &bytes)
{
    CardWriter writer(path);
    if (FileFailure failure = writer.open())
        return failure;
    if (FileFailure failure = writer.write(bytes))
        return failure;
    return writer.commit();
}

void replaceFile(const QString &path, const QByteArray &bytes)
{
    replaceFiles({{path, bytes}});
}

void replaceFiles(const QList<FileContents> &files)
{
    for (const FileContents &file : files) {
        if (isCardPath(file.path))
            checkCardForWriting(QFileInfo(file.path).fileName());
    }
    std::vector<std::unique_ptr<CardWriter>> writers;
    for (const FileContents &file : files) {
        writers.push_back(std::make_unique<CardWriter>(file.path));
        CardWriter &writer = *writers.back();
        FileFailure failure = writer.open();
        failure = failure ? failure : writer.write(file.bytes);
        throwUnlessSaved(file.path, failure ? failure : writer.finish());
    }
    for (qsizetype i = 0; i < files.size(); ++i)
        throwUnlessSaved(files[i].path, writers[size_t(i)]->commit());
}

FileFailure tryCopyFile(const QString &source, const QString &target)
{
    QFile in;
    if (FileFailure unreadable = openRegularFile(in, source))
        return unreadable;
    CardWriter out(target);
    if (FileFailure failure = out.open())
        return failure;
    for (;;) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (in.error() != QFileDevice::NoError)
            return in.errorString();
        if (chunk.isEmpty())
            break;
        if (FileFailure failure = out.write(chunk))
            return failure;
    }
    return out.commit();
}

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
        return {QStringLiteral("файл переименован, но носитель не подтвердил запись (%1)").arg(*unconfirmed), true};
    return {std::nullopt, true};
}
