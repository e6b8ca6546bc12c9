// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/regularfile.h"

#include "checkedfile.h"

#include <QFile>

FileFailure openRegularFile(QFile &file, const CardPath &path)
{
    CheckedFile checked(path);
    if (!checked.refusal().isEmpty())
        return checked.refusal();
    return checked.handTo(file);
}

std::optional<FileHead> readRegularFileHead(const CardPath &path, qint64 size,
                                            const std::function<qint64(const FileHead &)> &wanted)
{
    CheckedFile checked(path);
    // The reason for the refusal is dropped: the caller learns only that there is no head.
    if (!checked.refusal().isEmpty())
        return std::nullopt;
    FileHead head;
    head.fileSize = checked.size();
    bool failed = !checked.readOn(head.bytes, size);
    // A short read is the end of the file: nothing more to give.
    while (!failed && wanted && head.bytes.size() == size) {
        // wanted is asked again after each longer read. If size is 44 and it gives 60, the head
        // grows to 60 bytes; a second answer of 60 ends the loop. Since size must grow each time,
        // the same answer cannot repeat the read.
        const qint64 more = wanted(head);
        if (more <= size)
            break;
        size = more;
        failed = !checked.readOn(head.bytes, size);
    }
    if (failed)
        return std::nullopt;
    return head;
}
