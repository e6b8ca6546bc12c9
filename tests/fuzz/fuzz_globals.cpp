// SPDX-License-Identifier: GPL-3.0-or-later
// "pb.dat": any bytes load or fail cleanly; the values stay in range.
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/generalsettings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    GeneralSettings settings;
    try {
        settings = GeneralSettings::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                              kGeneralSettingsFile);
    } catch (const CardError &) {
        return 0;
    }
    if (settings.sensitivity() < 2 || settings.sensitivity() > 4)
        std::abort();
    return 0;
}
