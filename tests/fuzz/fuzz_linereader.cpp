// SPDX-License-Identifier: GPL-3.0-or-later
// The text-file reader: lines and integers in any mix, over any bytes.
#include "card/carderror.h"
#include "card/linereader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        LineReader reader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), QStringLiteral("pb.dat"));
        // The first byte chooses, bit by bit, whether the next read is a line or an integer.
        const unsigned pattern = size ? data[0] : 0;
        for (int step = 0; !reader.atEnd(); ++step) {
            if (pattern >> (step % 8) & 1)
                reader.readInteger();
            else
                reader.readLine();
        }
    } catch (const CardError &) {
    }
    return 0;
}
