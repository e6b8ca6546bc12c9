// SPDX-License-Identifier: GPL-3.0-or-later
// The recording header read: any file gives a duration text or "??:??".
#include "fuzzfile.h"
#include "recording.h"

#include <QRegularExpression>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression form(QStringLiteral("^(\\?\\?:\\?\\?|\\d+:\\d\\d)$"));
    const QString path = FuzzCard::instance().write(QStringLiteral("rec.wav"), data, size);
    if (!form.match(recordingDuration(path)).hasMatch())
        std::abort();
    return 0;
}
