// "pb.dat": any bytes load or fail cleanly; the values stay in range.
#include "carderror.h"
#include "fuzzfile.h"
#include "globalsettings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TGlobalSettings settings;
    try {
        settings.LoadFromFile(FuzzCard::instance().write(QStringLiteral("pb.dat"), data, size));
    } catch (const CardError &) {
        return 0;
    }
    if (settings.Sensitiv() < 2 || settings.Sensitiv() > 4)
        std::abort();
    return 0;
}
