// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording.h"

#include "folderindex.h"
#include "regularfile.h"

#include <QtEndian>

const QString kUnknownDuration = QStringLiteral("??:??");

namespace {

constexpr int kWavHeaderSize = 44;
constexpr int kWavByteRateOffset = 28;
constexpr int kWavDataSizeOffset = 40;

} // namespace

QString recordingDuration(const QString &path)
{
    if (path.isEmpty())
        return kUnknownDuration;
    const std::optional<FileHead> head = readRegularFileHead(path, kWavHeaderSize);
    if (!head || head->bytes.size() < kWavHeaderSize)
        return kUnknownDuration;
    const quint32 byteRate = qFromLittleEndian<quint32>(head->bytes.constData() + kWavByteRateOffset);
    const quint32 claimed = qFromLittleEndian<quint32>(head->bytes.constData() + kWavDataSizeOffset);
    if (byteRate == 0)
        return kUnknownDuration;
    // No more audio than the file holds after its header, whatever the header claims.
    const quint64 dataSize = qMin<quint64>(claimed, quint64(head->fileSize - kWavHeaderSize));
    const quint64 seconds = dataSize * 1000 / byteRate / 1000;
    return QString::asprintf("%llu:%.2llu", seconds / 60, seconds % 60);
}

QString recordingPath(const QString &name)
{
    FolderIndex index;
    return index.recordingPath(name);
}
