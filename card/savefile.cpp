// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/savefile.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardtext.h"
#include "card/regularfile.h"
#include "cardwriter.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

// Piece size of 1048576 bytes, so a copy holds one piece in memory and not the whole file.
constexpr qint64 kCopyChunk = 1 << 20;

// The one message of every file that cannot be saved.
void throwUnlessSaved(const QString &path, const FileFailure &failure)
{
    // An empty FileFailure means success; a filled one holds the reason.
    if (!failure)
        return;
    if (path.isEmpty())
        throw CardError(CardText::tr("Не удалось сохранить файл: %1").arg(*failure));
    throw CardError(CardText::tr("Не удалось сохранить файл \"%1\": %2").arg(path, *failure));
}

} // namespace

FileFailure tryReplaceFile(const CardPath &path, const QByteArray &bytes)
{
    CardWriter writer(path);
    if (FileFailure failure = writer.open())
        return failure;
    if (FileFailure failure = writer.write(bytes))
        return failure;
    return writer.commit();
}

void replaceFile(const CardPath &path, const QByteArray &bytes)
{
    replaceFiles({{path, bytes}});
}

void replaceFiles(const QList<FileContents> &files)
{
    // Every card is checked before the first writer is made, so a refusal here comes before any
    // file of the set is begun.
    for (const FileContents &file : files) {
        if (const Card *card = file.path.card())
            card->checkForWriting(QFileInfo(file.path.path()).fileName());
    }
    // Writers stay alive, in the order of files, until all are finished; writers[i] therefore
    // belongs to files[i] in the commit loop.
    std::vector<std::unique_ptr<CardWriter>> writers;
    for (const FileContents &file : files) {
        writers.push_back(std::make_unique<CardWriter>(file.path));
        CardWriter &writer = *writers.back();
        FileFailure failure = writer.open();
        // Each step runs only if the one before it succeeded, so the reason reported is that of
        // the first failing step.
        failure = failure ? failure : writer.write(file.bytes);
        throwUnlessSaved(file.path.path(), failure ? failure : writer.finish());
    }
    // Reached only when every finish() succeeded. If the second of three commits fails, the first
    // file is already replaced and the third is not touched.
    for (qsizetype i = 0; i < files.size(); ++i)
        throwUnlessSaved(files[i].path.path(), writers[size_t(i)]->commit());
}

FileFailure tryCopyFile(const CardPath &source, const CardPath &target)
{
    QFile in;
    if (FileFailure unreadable = openRegularFile(in, source))
        return unreadable;
    CardWriter out(target);
    if (FileFailure failure = out.open())
        return failure;
    for (;;) {
        const QByteArray chunk = in.read(kCopyChunk);
        // read() gives an empty array on an error as well as at the end of the file. Testing the
        // error first keeps a broken read from being committed as a shortened copy.
        if (in.error() != QFileDevice::NoError)
            return in.errorString();
        if (chunk.isEmpty())
            break;
        if (FileFailure failure = out.write(chunk))
            return failure;
    }
    return out.commit();
}
