// SPDX-License-Identifier: GPL-3.0-or-later
// A concentrator file against fuzzed catalogue lines: the input is split at
// its first two NUL bytes into the catalogue (shared by the three lists) and
// the concentrator file. Loads fail cleanly; what loads saves and reloads the same.
#include "card/carderror.h"
#include "card/cardlines.h"
#include "card/concentratorfile.h"

#include <cstdlib>

namespace {

// Captions by what they show, sensors with their options: any name, option
// words in it included, comes back with exactly the options saved.
bool sameCaptions(const QStringList &lines, const ConcentratorSettings &a, const ConcentratorSettings &b)
{
    for (size_t i = 0; i < a.pgs.size(); ++i) {
        if (a.pgs[i].text != b.pgs[i].text)
            return false;
    }
    for (size_t i = 0; i < a.sensors.size(); ++i) {
        if (a.sensors[i].text != b.sensors[i].text || !(a.sensors[i].options == b.sensors[i].options))
            return false;
    }
    const QStringList choices = nameChoices(lines);
    auto choice = [&](int index) { return index >= 0 && index < choices.size() ? choices[index] : QString(); };
    return choice(a.nameIndex) == choice(b.nameIndex);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    if (cut < 0)
        return 0;
    const QStringList lines = linesFromBytes(QByteArrayView(input).first(cut));
    const QString name = QStringLiteral("102.dat");
    ConcentratorSettings state;
    QByteArray saved;
    try {
        if (concentratorFromBytes(input.mid(cut + 1), name, lines, lines, lines, state) != ConcentratorLoadResult::Loaded)
            return 0;
        saved = concentratorBytes(lines, lines, lines, state);
    } catch (const CardError &) {
        return 0;
    }
    ConcentratorSettings again;
    if (concentratorFromBytes(saved, name, lines, lines, lines, again) != ConcentratorLoadResult::Loaded
        || !sameCaptions(lines, state, again))
        std::abort();
    return 0;
}
