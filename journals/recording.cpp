// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/recording.h"

#include "card/regularfile.h"
#include "journals/folderindex.h"

// A cell's text, untranslated as the journal's other own words.
const QString kUnknownDuration = QStringLiteral(QT_TRANSLATE_NOOP("JournalText", "??:??"));

std::optional<WavHeader> readRecordingHeader(const CardPath &path)
{
    if (path.path().isEmpty())
        return std::nullopt;
    // The callback parses the bytes read so far and reports through headNeeded() how much the
    // header takes, for files where kUsualHeadSize is not enough.
    const std::optional<FileHead> head =
        readRegularFileHead(path, WavHeader::kUsualHeadSize,
                            [](const FileHead &read) { return WavHeader(read.bytes, read.fileSize).headNeeded(); });
    if (!head)
        return std::nullopt;
    return WavHeader(head->bytes, head->fileSize);
}

QString minutesAndSeconds(quint64 seconds)
{
    // Minutes are not carried into hours: 125 seconds give "2:05", 3700 give "61:40".
    return QString::asprintf("%llu:%.2llu", seconds / 60, seconds % 60);
}

RecordingLength recordingLength(const CardPath &path)
{
    const std::optional<WavHeader> header = readRecordingHeader(path);
    if (!header || !header->isKnown())
        return std::nullopt;
    // Whole seconds, the fraction dropped: 40000 bytes at 16000 a second give 2.
    return header->dataSize() / header->byteRate();
}

QString recordingLengthText(RecordingLength length)
{
    // Tests whether there is a length, not its value: a recording under a second shows "0:00".
    return length ? minutesAndSeconds(*length) : kUnknownDuration;
}

CardPath recordingPath(const Card &card, const QString &name)
{
    FolderIndex index(card);
    return index.recordingPath(name);
}
