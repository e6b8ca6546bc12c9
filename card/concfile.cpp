/*
 * Turns the code lines of a concentrator's file into the captions an editor shows, and back into
 * codes for saving. LoadConc looks each code up in a catalogue list and folds a sensor's two flags
 * into its caption as a bracketed suffix. SaveConc strips that suffix to find the code and reads
 * the flags back out of the same text, so between load and save the caption is their only carrier.
 * The name choice travels as an index into slNames, so both calls need that list with the same
 * lines in the same order.
 */
#include "concfile.h"

#include "carddir.h"
#include "cardfiles.h"
#include "carderror.h"
#include "catalogueline.h"
#include "cutfield.h"
#include "intconv.h"
#include "stringlist.h"

const QString kReserve = QStringLiteral("Резерв");

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kInversionWord = QStringLiteral("Инв.");
const QString kDelayWord = QStringLiteral("2мин.");

constexpr int kFileNumberOffset = 100; // concentrator 2 is "102.dat"

CardError saveError(const QString &name)
{
    return CardError(QStringLiteral("Ошибка сохранения файла. Неверные настройки: ") + name);
}

// A flag is set when the lowest 8 bits of its value are not all zero.
bool flagSet(const QString &line, const QString &path)
{
    // Only the low byte counts: 256 (0x100) is not set, while 257 and -1 are.
    const std::optional<qint32> value = TryStrToInt(line);
    if (!value)
        throw InFileError(path, NotAnIntegerMessage(line));
    return (*value & 0xFF) != 0;
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The caption as it resolves against list: its kept code while that code still
// names what the caption shows, otherwise the code found by name.
QString captionCode(const CodedCaption &caption, const QStringList &list)
{
    if (!caption.code.isEmpty()) {
        const CodeMatch match = CodeToName(caption.code, list);
        // A code that now names another line gives way to the caption, since the caption is what
        // the user saw. CaptionName drops the flags' suffix, which no catalogue name carries.
        if (match.index >= 0 && match.name == CaptionName(caption.text))
            return caption.code;
    }
    return NameToCode(caption.text, list);
}

// The selected name choice is a line of slNames: its own code is written.
QString nameChoiceCode(int nameIndex, const QStringList &slNames)
{
    // Without a valid choice the empty name is looked up, which yields the code of the first line
    // holding a dash.
    if (nameIndex < 0 || nameIndex >= slNames.size())
        return NameToCode(QString(), slNames);
    const CatalogueLine line = CatalogueLine::split(slNames[nameIndex]);
    if (line.name.isEmpty())
        return NameToCode(QString(), slNames);
    // A line with a name but no code cannot be written: stopping here keeps an empty code out of
    // the file.
    if (line.code.isEmpty())
        throw saveError(line.name);
    return line.code;
}

// The caption of a line found by code, or "Резерв" with no code when none is.
CodedCaption resolved(const QString &code, const QStringList &list)
{
    const CodeMatch match = CodeToName(code, list);
    if (match.index < 0)
        return CodedCaption{};
    return CodedCaption{match.name, code};
}

} // namespace

QString ConcToFileName(const QString &number)
{
    return CardFilePath(QString::number(StrToInt(number) + kFileNumberOffset) + QStringLiteral(".dat"));
}

std::optional<qint32> FileNameToConc(QString fileName)
{
    // fileName is a copy, so cutting it leaves the caller's string alone. "105.dat" gives "105"
    // and then 5; the result is not checked for range, so "7.dat" gives -93.
    const std::optional<qint32> value = TryStrToInt(CutField(fileName, QStringLiteral(".")));
    if (!value)
        return std::nullopt;
    return *value - kFileNumberOffset;
}

CodeMatch CodeToName(const QString &code, const QStringList &list)
{
    // The dash closes the code, so that "1" finds "1-..." and not "12-...". The first such line
    // wins.
    const QString pattern = code + u'-';
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].startsWith(pattern))
            return CodeMatch{i, CatalogueLine::split(list[i]).name};
    }
    return CodeMatch{};
}

QString NameToCode(const QString &name, const QStringList &list)
{
    const QString wanted = CaptionName(name);
    for (const QString &line : list) {
        // An empty name matches the first line with a dash; any other must equal the line's name
        // exactly.
        const bool match = wanted.isEmpty() ? line.contains(u'-') : CatalogueLine::split(line).name == wanted;
        if (!match)
            continue;
        const QString code = CatalogueLine::split(line).code;
        // A matching line without a code ends the search in the error below; later lines of the
        // same name are not tried.
        if (code.isEmpty())
            break;
        return code;
    }
    throw saveError(name);
}

QString OptionsToText(bool inversion, bool delay)
{
    QStringList words;
    if (inversion)
        words << kInversionWord;
    if (delay)
        words << kDelayWord;
    // Both flags give "(Инв., 2мин.)"; none gives an empty text rather than empty brackets, which
    // ComposeSensorCaption tests for.
    return words.isEmpty() ? QString() : u'(' + words.join(QStringLiteral(", ")) + u')';
}

SensorOptions TextToOptions(const QString &caption)
{
    return SensorOptions{caption.contains(kInversionWord), caption.contains(kDelayWord)};
}

QString CaptionName(const QString &caption)
{
    // CutField shortens the string it is given, so it works on a copy. A caption of one line comes
    // back whole.
    QString rest = caption;
    return CutField(rest, kLineBreak);
}

QString ComposeSensorCaption(const QString &name, bool inversion, bool delay)
{
    const QString suffix = OptionsToText(inversion, delay);
    // "Резерв" stays bare whatever the flags, so TextToOptions finds none in it and SaveConc
    // writes "0" for both.
    if (suffix.isEmpty() || name == kReserve)
        return name;
    return name + kLineBreak + suffix;
}

void LoadCatalogueLists(QStringList &slSensor, QStringList &slPGS, QStringList &slNames)
{
    // All three are emptied before the first load, so that if one throws, the lists after it hold
    // no lines from an earlier call.
    slSensor.clear();
    slPGS.clear();
    slNames.clear();
    slSensor = LoadStringList(CardFilePath(kDiscreteFile));
    slPGS = LoadStringList(CardFilePath(kPgsFile));
    slNames = LoadStringList(CardFilePath(kNamesFile));
    // removeLast must not be called on an empty list.
    if (!slNames.isEmpty())
        slNames.removeLast(); // "255-Удалить" is no choice
}

// Gives one choice per line in the same order, even for a line without a name: nameChoiceCode uses
// the index of the choice as an index into slNames.
QStringList NameChoices(const QStringList &slNames)
{
    QStringList choices;
    choices.reserve(slNames.size());
    for (const QString &line : slNames)
        choices << CatalogueLine::split(line).name;
    return choices;
}

ConcLoadResult LoadConc(const QString &number, const QStringList &slNames, const QStringList &slPGS,
                        const QStringList &slSensor, ConcEditorState &state)
{
    const QString path = ConcToFileName(number);
    if (!FileExists(path))
        return ConcLoadResult::NoFile;
    const QStringList lines = LoadStringList(path);
    // The line count is checked before state is touched, so NoFile and Damaged leave the editor as
    // it was, and the fixed line positions below stay within the list.
    if (lines.size() != kConcFileLines)
        return ConcLoadResult::Damaged;

    state.nameIndex = CodeToName(lines[kConcNameLine], slNames).index;
    for (int k = 0; k < int(state.pgs.size()); ++k)
        state.pgs[k] = resolved(lines[kConcFirstPgsLine + k], slPGS);
    for (int k = 1; k <= int(state.sensors.size()); ++k) {
        CodedCaption caption = resolved(lines[kConcFirstSensorLine + k - 1], slSensor);
        // The flags of a reserve sensor are not even parsed, so a bad value there does not stop
        // the load.
        if (caption.text != kReserve) {
            // A bad flag stops the load here: the sensors before it stay loaded.
            const bool inversion = flagSet(lines[ConcInversionLine(k)], path);
            const bool delay = flagSet(lines[ConcDelayLine(k)], path);
            caption.text = ComposeSensorCaption(caption.text, inversion, delay);
        }
        state.sensors[k - 1] = caption;
    }
    return ConcLoadResult::Loaded;
}

void SaveConc(const QString &number, const QStringList &slNames, const QStringList &slPGS,
              const QStringList &slSensor, const ConcEditorState &state)
{
    CheckCardDir(); // the catalogue lists of a pulled card are empty: say why
    // Made at full length at once, because the lines are filled by position; LoadConc refuses any
    // other count.
    QStringList lines(kConcFileLines);
    lines[kConcNameLine] = nameChoiceCode(state.nameIndex, slNames);
    for (int k = 0; k < int(state.pgs.size()); ++k)
        lines[kConcFirstPgsLine + k] = captionCode(state.pgs[k], slPGS);
    for (int k = 1; k <= int(state.sensors.size()); ++k) {
        const CodedCaption &caption = state.sensors[k - 1];
        // A caption that loaded as "Резерв" for want of a matching line has no code, so it is
        // looked up by name here; the save throws if the list has no such name.
        lines[kConcFirstSensorLine + k - 1] = captionCode(caption, slSensor);
        const SensorOptions options = TextToOptions(caption.text);
        lines[ConcInversionLine(k)] = flagText(options.inversion);
        lines[ConcDelayLine(k)] = flagText(options.delay);
    }
    // Nothing is written until every code has resolved, so an error above leaves the file on the
    // card as it was.
    SaveStringList(ConcToFileName(number), lines);
}
