// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/concentratorfile.h"

#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/cardinteger.h"
#include "card/cardlines.h"
#include "card/cardtext.h"
#include "card/catalogueline.h"
#include "card/savefile.h"
#include "card/takefield.h"

namespace {

// Between a sensor caption's name and its options. CR LF, not a list of lines:
// a refused save quotes the caption whole, line break included, as the
// telephone's software has always shown it, and the line break is how a
// caption is looked up by its name alone.
const QString kLineBreak = QStringLiteral("\r\n");

constexpr int kFileNumberOffset = 100; // concentrator 2 is "102.dat"

CardError saveError(const QString &name)
{
    return CardError(CardText::tr("Ошибка сохранения файла. Неверные настройки: %1").arg(name));
}

// A flag is set when the lowest 8 bits of its value are not all zero.
bool flagSet(const QString &line, const QString &path)
{
    const std::optional<qint32> value = parseCardInteger(line);
    if (!value)
        throw inFileError(path, notAnIntegerMessage(line));
    return (*value & 0xFF) != 0;
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The caption as it resolves against list: its kept code while that code still
// names what the caption shows, otherwise the code found by name.
QString captionCode(const CodedCaption &caption, const QStringList &list)
{
    if (!caption.code.isEmpty()) {
        const CodeMatch match = codeToName(caption.code, list);
        if (match.index >= 0 && match.name == captionName(caption.text))
            return caption.code;
    }
    return nameToCode(caption.text, list);
}

// The selected name choice is a line of nameLines: its own code is written.
QString nameChoiceCode(int nameIndex, const QStringList &nameLines)
{
    if (nameIndex < 0 || nameIndex >= nameLines.size())
        return nameToCode(QString(), nameLines);
    const CatalogueLine line = CatalogueLine::split(nameLines[nameIndex]);
    if (line.name.isEmpty())
        return nameToCode(QString(), nameLines);
    if (line.code.isEmpty())
        throw saveError(line.name);
    return line.code;
}

// The caption of a line found by code, or "Резерв" with no code when none is.
CodedCaption resolved(const QString &code, const QStringList &list)
{
    const CodeMatch match = codeToName(code, list);
    if (match.index < 0)
        return CodedCaption{};
    return CodedCaption{match.name, code};
}

} // namespace

CardPath concentratorFile(const Card &card, const QString &number)
{
    const std::optional<qint32> value = parseCardInteger(number);
    if (!value)
        throw CardError(notAnIntegerMessage(number));
    return card.file(QString::number(*value + kFileNumberOffset) + QStringLiteral(".dat"));
}

std::optional<qint32> concentratorNumberOf(QString fileName)
{
    const std::optional<qint32> value = parseCardInteger(takeField(fileName, QStringLiteral(".")));
    if (!value)
        return std::nullopt;
    return *value - kFileNumberOffset;
}

CodeMatch codeToName(const QString &code, const QStringList &list)
{
    const QString pattern = code + u'-';
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].startsWith(pattern))
            return CodeMatch{i, CatalogueLine::split(list[i]).name};
    }
    return CodeMatch{};
}

QString nameToCode(const QString &name, const QStringList &list)
{
    const QString wanted = captionName(name);
    for (const QString &line : list) {
        const bool match = wanted.isEmpty() ? line.contains(u'-') : CatalogueLine::split(line).name == wanted;
        if (!match)
            continue;
        const QString code = CatalogueLine::split(line).code;
        if (code.isEmpty())
            break;
        return code;
    }
    throw saveError(name);
}

QString optionsToText(bool inversion, bool delay)
{
    QStringList words;
    if (inversion)
        words << CardText::tr("Инв.");
    if (delay)
        words << CardText::tr("2мин.");
    return words.isEmpty() ? QString() : u'(' + words.join(QStringLiteral(", ")) + u')';
}

QString captionName(const QString &caption)
{
    QString rest = caption;
    return takeField(rest, kLineBreak);
}

QString composeSensorCaption(const SensorCaption &sensor)
{
    const QString suffix = optionsToText(sensor.options.inversion, sensor.options.delay);
    if (suffix.isEmpty() || sensor.text == kReserve)
        return sensor.text;
    return sensor.text + kLineBreak + suffix;
}

void loadCatalogueLists(const Card &card, QStringList &sensorLines, QStringList &pgsLines, QStringList &nameLines)
{
    sensorLines.clear();
    pgsLines.clear();
    nameLines.clear();
    sensorLines = readLines(card.file(kSensorCatalogueFile));
    pgsLines = readLines(card.file(kPgsCatalogueFile));
    nameLines = readLines(card.file(kNameCatalogueFile));
    if (!nameLines.isEmpty())
        nameLines.removeLast(); // "255-Удалить" is no choice
}

QStringList nameChoices(const QStringList &nameLines)
{
    QStringList choices;
    choices.reserve(nameLines.size());
    for (const QString &line : nameLines)
        choices << CatalogueLine::split(line).name;
    return choices;
}

ConcentratorLoadResult loadConcentrator(const Card &card, const QString &number, const QStringList &nameLines,
                                        const QStringList &pgsLines, const QStringList &sensorLines,
                                        ConcentratorSettings &state)
{
    const CardPath path = concentratorFile(card, number);
    if (!path.isFile())
        return ConcentratorLoadResult::NoFile;
    return concentratorFromBytes(loadTextBytes(path), path.path(), nameLines, pgsLines, sensorLines, state);
}

ConcentratorLoadResult concentratorFromBytes(const QByteArray &bytes, const QString &path, const QStringList &nameLines,
                                             const QStringList &pgsLines, const QStringList &sensorLines,
                                             ConcentratorSettings &state)
{
    const QStringList lines = linesFromBytes(bytes);
    if (lines.size() != kConcFileLines)
        return ConcentratorLoadResult::Damaged;

    state.nameIndex = codeToName(lines[kConcNameLine], nameLines).index;
    for (int k = 0; k < int(state.pgs.size()); ++k)
        state.pgs[k] = resolved(lines[kConcFirstPgsLine + k], pgsLines);
    for (int k = 1; k <= int(state.sensors.size()); ++k) {
        SensorCaption sensor{resolved(lines[kConcFirstSensorLine + k - 1], sensorLines), SensorOptions()};
        if (sensor.text != kReserve) {
            // A bad flag stops the load here: the sensors before it stay loaded.
            sensor.options.inversion = flagSet(lines[concInversionLine(k)], path);
            sensor.options.delay = flagSet(lines[concDelayLine(k)], path);
        }
        state.sensors[k - 1] = sensor;
    }
    return ConcentratorLoadResult::Loaded;
}

QByteArray concentratorBytes(const QStringList &nameLines, const QStringList &pgsLines, const QStringList &sensorLines,
                             const ConcentratorSettings &state)
{
    QStringList lines(kConcFileLines);
    lines[kConcNameLine] = nameChoiceCode(state.nameIndex, nameLines);
    for (int k = 0; k < int(state.pgs.size()); ++k)
        lines[kConcFirstPgsLine + k] = captionCode(state.pgs[k], pgsLines);
    for (int k = 1; k <= int(state.sensors.size()); ++k) {
        const SensorCaption &sensor = state.sensors[k - 1];
        // Resolved as its button shows it, so that a refusal names what the user sees.
        lines[kConcFirstSensorLine + k - 1]
            = captionCode(CodedCaption{composeSensorCaption(sensor), sensor.code}, sensorLines);
        lines[concInversionLine(k)] = flagText(sensor.options.inversion);
        lines[concDelayLine(k)] = flagText(sensor.options.delay);
    }
    return linesToBytes(lines);
}

void saveConcentrator(const Card &card, const QString &number, const QStringList &nameLines,
                      const QStringList &pgsLines, const QStringList &sensorLines, const ConcentratorSettings &state)
{
    card.checkForWriting(); // the catalogue lists of a pulled or swapped card are not these: say why
    const QByteArray bytes = concentratorBytes(nameLines, pgsLines, sensorLines, state);
    replaceFile(concentratorFile(card, number), bytes);
}
