// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV header walk over any bytes, fed from memory as the recording reader
// feeds it: a first read, then more of the head while the walk asks for it.
// The walk asks for no more than its bound, ends with the result the whole
// file gives at once, and a header it works out has a byte rate and no more
// audio than the file holds.
#include "journals/wavheader.h"

#include <cstdlib>

namespace {

bool same(const WavHeader &a, const WavHeader &b)
{
    return a.isKnown() == b.isKnown() && a.formatTag() == b.formatTag() && a.byteRate() == b.byteRate()
        && a.dataSize() == b.dataSize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    qint64 read = qMin<qint64>(file.size(), WavHeader::kUsualHeadSize);
    WavHeader header(file.left(read), file.size());
    while (header.headNeeded() > read) {
        if (header.headNeeded() > qMin<qint64>(file.size(), WavHeader::kLongestHead))
            std::abort();
        read = header.headNeeded();
        header = WavHeader(file.left(read), file.size());
    }
    if (!same(header, WavHeader(file, file.size())))
        std::abort();
    if (header.isKnown() && (header.byteRate() == 0 || header.dataSize() > quint64(file.size())))
        std::abort();
    return 0;
}
