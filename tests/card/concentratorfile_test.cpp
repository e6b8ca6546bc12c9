// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/carderror.h"
#include "card/cardlines.h"
#include "card/concentratorfile.h"
#include "cardtesthelpers.h"
#include "tempcard.h"

#include <gtest/gtest.h>

namespace {

// Option words stand on a second line of the caption, parted from the name by CR LF. Tests append
// these to a name to get the caption they expect.
const QString kInv = QStringLiteral("\r\n(Инв.)");
const QString kDelay = QStringLiteral("\r\n(2мин.)");
const QString kBoth = QStringLiteral("\r\n(Инв., 2мин.)");

// A sensor by name alone, to be looked up by it.
SensorCaption uncodedSensor(const QString &name, bool inversion = false, bool delay = false)
{
    // The first inner braces set text and code, the second the options. With the code left empty,
    // saving has to search the catalogue by name.
    return SensorCaption{{name, QString()}, {inversion, delay}};
}

// A card whose catalogues hold names twice and names that contain each other.
class ConcentratorFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // "Дверь шахты" stands under codes 1 and 34, so a search by name alone finds 1. "Дверь"
        // and "Пожар" are beginnings of other entries, which a search by prefix would confuse.
        card.writeText(QStringLiteral("dvx.dat"),
                       QStringLiteral("0-Двери\n1-Дверь шахты\n2-Дверь\n32-Пожарные\n33-Пожар\n"
                                      "34-Дверь шахты\n255-Резерв"));
        card.writeText(QStringLiteral("ggs.dat"),
                       QStringLiteral("0-Лифты\n1-Лифт 2\n2-Грузовой-Лифт\n3-Лифт\n12-Диспетчер\n"
                                      "32-Подвал\n33-Лифт\n255-Резерв"));
        // The address repeats under 1 and 3, and a blank line stands before the closing one, so
        // list positions and choices include an entry with no code.
        card.writeText(QStringLiteral("naimen.dat"),
                       QStringLiteral("0-___\n1-ул. Ленина, 12\n2-ул. Мира, 3\n3-ул. Ленина, 12\n\n"
                                      "255-Удалить\n"));
        loadCatalogueLists(card.card(), slSensor, slPGS, slNames);
    }

    void save(const QString &number, const ConcentratorSettings &state)
    {
        saveConcentrator(card.card(), number, slNames, slPGS, slSensor, state);
    }
    // A result other than the expected one is recorded as a failure, but the state is returned all
    // the same. A load that throws does not return here, so such tests call loadConcentrator
    // directly.
    ConcentratorSettings load(const QString &number, ConcentratorLoadResult expected = ConcentratorLoadResult::Loaded)
    {
        ConcentratorSettings state;
        EXPECT_EQ(loadConcentrator(card.card(), number, slNames, slPGS, slSensor, state), expected);
        return state;
    }
    // The order is the name index, then the pgs captions, then the sensors from first to fifth,
    // nine strings in all for a state with three pgs entries.
    static QStringList captions(const ConcentratorSettings &state)
    {
        QStringList texts{QString::number(state.nameIndex)};
        for (const CodedCaption &c : state.pgs)
            texts << c.text;
        for (const SensorCaption &c : state.sensors)
            texts << composeSensorCaption(c);
        return texts;
    }
    static QStringList codes(const ConcentratorSettings &state)
    {
        QStringList texts;
        for (const CodedCaption &c : state.pgs)
            texts << c.code;
        for (const CodedCaption &c : state.sensors)
            texts << c.code;
        return texts;
    }
    // The 19 lines, each with CR LF.
    static QByteArray fileOf(const QStringList &lines) { return cardBytes(lines.join(u'\n') + u'\n'); }

    TempCard card;
    QStringList slSensor, slPGS, slNames;
};

// The lists keep whole lines with their codes, because saving searches them for a code. From
// naimen.dat the last line is dropped, while the blank one before it stays as the fifth entry.
TEST_F(ConcentratorFile, CatalogueListsAreRawLinesLessTheLastNameLine)
{
    EXPECT_EQ(slSensor.size(), 7);
    EXPECT_EQ(slPGS.last(), QStringLiteral("255-Резерв"));
    EXPECT_EQ(slNames,
              QStringList({QStringLiteral("0-___"), QStringLiteral("1-ул. Ленина, 12"),
                           QStringLiteral("2-ул. Мира, 3"), QStringLiteral("3-ул. Ленина, 12"), QString()}));
    // One choice is made per line, blank or not, so an index in the choices is also an index in
    // slNames. SaveConcentrator relies on this to turn nameIndex into a code.
    EXPECT_EQ(nameChoices(slNames),
              QStringList({QStringLiteral("___"), QStringLiteral("ул. Ленина, 12"), QStringLiteral("ул. Мира, 3"),
                           QStringLiteral("ул. Ленина, 12"), QString()}));
    // The name is what follows the first dash, so "5-а-б" gives "а-б". A line without a dash gives
    // an empty choice instead of being skipped, which would shift the indexes.
    EXPECT_EQ(nameChoices({QStringLiteral("без дефиса"), QStringLiteral("5-а-б")}),
              QStringList({QString(), QStringLiteral("а-б")}));
}

// The files are read in the order sensors, pgs, names. SetUp had filled the three lists, so the
// empty ones show that old entries do not survive a failure, neither for the file at fault nor for
// the one after it.
TEST_F(ConcentratorFile, CatalogueListsBeforeAFailingFileAreFilled)
{
    QFile::remove(card.path(QStringLiteral("ggs.dat")));
    EXPECT_THROW(loadCatalogueLists(card.card(), slSensor, slPGS, slNames), CardError);
    EXPECT_EQ(slSensor.size(), 7);
    EXPECT_TRUE(slPGS.isEmpty());
    EXPECT_TRUE(slNames.isEmpty());
}

// Dropping the last line has to cope with a file that has no lines. slNames was filled by SetUp,
// so the old names must be gone as well.
TEST_F(ConcentratorFile, EmptyNamesFileGivesNoChoices)
{
    card.write(QStringLiteral("naimen.dat"), QByteArray());
    loadCatalogueLists(card.card(), slSensor, slPGS, slNames);
    EXPECT_TRUE(slNames.isEmpty());
}

TEST(ConcFileName, IsCardFolderPlusHundredPlusNumber)
{
    TempCard card;
    EXPECT_EQ(concentratorFile(card.card(), QStringLiteral("2")).path(), card.path(QStringLiteral("102.dat")));
    EXPECT_EQ(concentratorFile(card.card(), QStringLiteral("11")).path(), card.path(QStringLiteral("111.dat")));
    card.write(QStringLiteral("103.DAT"), "x");
    EXPECT_PRED2(isSameCardPath, concentratorFile(card.card(), QStringLiteral("3")).path(), card.path(QStringLiteral("103.DAT")));
    // The number is the file name less 100, so 150 gives 50 and 100 gives 0. No upper limit of
    // usable numbers is applied here, and a name that is not a number gives nullopt.
    EXPECT_EQ(concentratorNumberOf(QStringLiteral("150.dat")), 50);
    EXPECT_EQ(concentratorNumberOf(QStringLiteral("100.DAT")), 0);
    EXPECT_EQ(concentratorNumberOf(QStringLiteral("1ab.dat")), std::nullopt);
}

// Code "1" must pass over "12-Двенадцать", where no dash follows the 1, and "x1-Икс", where the
// match is not at the start. It stops at index 2, before "1-Второй". For "5" the name found is
// empty, as it is when nothing matches, so callers have to tell the two apart by the index.
TEST(codeToName, CodeAndDashMustStartTheLine)
{
    const QStringList list{QStringLiteral("12-Двенадцать"), QStringLiteral("x1-Икс"), QStringLiteral("1-Один-1"),
                           QStringLiteral("1-Второй"), QStringLiteral("5-")};
    const struct
    {
        const char *code;
        int index;
        const char *name;
    } cases[] = {{"1", 2, "Один-1"}, {"12", 0, "Двенадцать"}, {"5", 4, ""}, {"2", -1, ""}, {"", -1, ""}};
    for (const auto &c : cases) {
        const CodeMatch match = codeToName(QString::fromUtf8(c.code), list);
        EXPECT_EQ(match.index, c.index) << c.code;
        EXPECT_EQ(match.name, QString::fromUtf8(c.name)) << c.code;
    }
}

// A name must equal the whole text after the first dash, and the first such line wins. Option
// words below the name are cut off before the comparison.
TEST_F(ConcentratorFile, NameToCodeMatchesTheWholeName)
{
    const struct
    {
        QString name;
        const QStringList *list;
        const char *code;
    } cases[] = {
        {QStringLiteral("Лифт"), &slPGS, "3"}, // never "1-Лифт 2", "2-Грузовой-Лифт" or "0-Лифты"
        {QStringLiteral("Лифт 2"), &slPGS, "1"},
        {QStringLiteral("Грузовой-Лифт"), &slPGS, "2"},
        {QStringLiteral("Резерв"), &slPGS, "255"},
        {QStringLiteral("Дверь") + kBoth, &slSensor, "2"}, // looked up by its first line
        {QStringLiteral("Дверь шахты"), &slSensor, "1"}, // the first of two
        {QString(), &slNames, "0"}, // empty name: the first line with "-"
        {QStringLiteral("ул. Мира, 3"), &slNames, "2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nameToCode(c.name, *c.list), QString::fromUtf8(c.code)) << c.name.toStdString();
}

// The message repeats the caption whole, with the line of option words, though the search used the
// name alone. An entry without a code counts as a failure too, since an empty code would leave a
// blank line in the saved file.
TEST_F(ConcentratorFile, NameToCodeFailsWithTheCaptionAsPassed)
{
    const QStringList dashFirst{QStringLiteral("-Безымянный")};
    const struct
    {
        QString name;
        const QStringList *list;
    } cases[] = {{QStringLiteral("Лиф"), &slPGS},
                 {QStringLiteral("Пожар 2") + kInv, &slSensor},
                 {QStringLiteral("Безымянный"), &dashFirst}, // found, but its code is empty
                 {QString(), &dashFirst}};
    for (const auto &c : cases) {
        EXPECT_EQ(errorOf([&] { nameToCode(c.name, *c.list); }),
                  QStringLiteral("Ошибка сохранения файла. Неверные настройки: ") + c.name);
    }
}

TEST(SensorOptionsText, ComposesBothWordsBelowTheName)
{
    const struct
    {
        bool inversion, delay;
        const char *suffix;
    } cases[]
        = {{false, false, ""}, {true, false, "(Инв.)"}, {false, true, "(2мин.)"}, {true, true, "(Инв., 2мин.)"}};
    for (const auto &c : cases) {
        const QString suffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(optionsToText(c.inversion, c.delay), suffix);
        const QString caption = composeSensorCaption(uncodedSensor(QStringLiteral("Пожар"), c.inversion, c.delay));
        // The line break comes with the option words: a sensor without options is its bare name,
        // with no trailing CR LF. captionName undoes the composition by taking the first line.
        EXPECT_EQ(caption, suffix.isEmpty() ? QStringLiteral("Пожар") : QStringLiteral("Пожар\r\n") + suffix);
        EXPECT_EQ(captionName(caption), QStringLiteral("Пожар"));
    }
    // A reserve sensor shows no options even when both are set, so the flags cannot be read back
    // from its caption.
    EXPECT_EQ(composeSensorCaption(uncodedSensor(kReserve, true, true)), kReserve);
}

TEST_F(ConcentratorFile, SaveWritesCodesAndFlagsFromSensorFiveDown)
{
    ConcentratorSettings state;
    state.nameIndex = 2;
    const auto uncoded = [](const QString &text) { return CodedCaption{text, QString()}; };
    // A default CodedCaption is an unused place: it is saved as 255 and comes back as "Резерв".
    state.pgs = {uncoded(QStringLiteral("Лифт")), uncoded(QStringLiteral("Диспетчер")), CodedCaption{}};
    state.sensors = {uncodedSensor(QStringLiteral("Дверь")), uncodedSensor(QStringLiteral("Пожар"), true, false),
                     uncodedSensor(QStringLiteral("Дверь шахты"), false, true),
                     uncodedSensor(QStringLiteral("Пожар"), true, true), SensorCaption{}};
    save(QStringLiteral("2"), state);
    // The 19 lines are the name code, three pgs codes, five sensor codes, then an inversion and a
    // delay flag for each sensor, from the fifth to the first. So the pair "1", "1" after the
    // opening "0", "0" belongs to the fourth sensor, and the "0", "1" after it to the third.
    EXPECT_EQ(card.read(QStringLiteral("102.dat")),
              fileOf({"2", "3", "12", "255", "2", "33", "1", "33", "255", "0", "0", "1", "1", "0", "1", "1", "0",
                      "0", "0"}));

    const ConcentratorSettings back = load(QStringLiteral("2"));
    EXPECT_EQ(captions(back),
              QStringList({"2", "Лифт", "Диспетчер", "Резерв", "Дверь", QStringLiteral("Пожар") + kInv,
                           QStringLiteral("Дверь шахты") + kDelay, QStringLiteral("Пожар") + kBoth, "Резерв"}));
    EXPECT_EQ(codes(back), QStringList({"3", "12", "255", "2", "33", "1", "33", "255"}));
}

// A name is free text: one that holds the words of the options takes none
// from them, and every choice of options is written and read back as chosen.
TEST_F(ConcentratorFile, OptionsAreTheChoiceWhateverTheName)
{
    card.writeText(QStringLiteral("dvx.dat"), QStringLiteral("0-Склады\n40-Инв. склад\n41-Дверь 2мин.\n"
                                                             "42-Инв. 2мин.\n43-Склад\n255-Резерв"));
    loadCatalogueLists(card.card(), slSensor, slPGS, slNames);
    const SensorOptions choices[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const char *name : {"Инв. склад", "Дверь 2мин.", "Инв. 2мин.", "Склад"}) {
        for (const SensorOptions &choice : choices) {
            const SensorCaption sensor = uncodedSensor(QString::fromUtf8(name), choice.inversion, choice.delay);
            SCOPED_TRACE(composeSensorCaption(sensor).toStdString());
            ConcentratorSettings state;
            // Index 2 is the third sensor. The line functions count sensors from 1, hence the 3
            // passed to them below. With nine code lines and two sensors' pairs ahead of it, its
            // flags lie at indexes 13 and 14.
            state.sensors[2] = sensor;
            const QByteArray bytes = concentratorBytes(slNames, slPGS, slSensor, state);
            const QStringList lines = linesFromBytes(bytes);
            EXPECT_EQ(lines[concInversionLine(3)], choice.inversion ? "1" : "0");
            EXPECT_EQ(lines[concDelayLine(3)], choice.delay ? "1" : "0");

            ConcentratorSettings back;
            ASSERT_EQ(concentratorFromBytes(bytes, QStringLiteral("102.dat"), slNames, slPGS, slSensor, back),
                      ConcentratorLoadResult::Loaded);
            // Name and options are compared apart, since a composed caption could look right with
            // a word taken from the wrong one.
            EXPECT_EQ(back.sensors[2].text, sensor.text);
            EXPECT_EQ(back.sensors[2].options, choice);
        }
    }
}

TEST_F(ConcentratorFile, LoadTakesOptionsFromTheLowEightBitsAndIgnoresThemForReserve)
{
    // The flags start after the ninth line with the fifth sensor. The fourth has 0 and 256, whose
    // low eight bits are 0, so it shows no delay. The second has 257, which would count as 1, but
    // its code is 255 and the flags are passed over.
    card.writeText(QStringLiteral("105.dat"),
                   QStringLiteral("9\n77\n3\n3\n2\n255\n99\n1\n1\n"
                                  "1\n1\n0\n256\n1\n1\n257\n0\n1\n0\n"));
    const ConcentratorSettings state = load(QStringLiteral("5"));
    // Unknown codes: no name chosen, "Резерв" captions without a code.
    EXPECT_EQ(captions(state),
              QStringList({"-1", "Резерв", "Лифт", "Лифт", "Дверь" + kInv, "Резерв", "Резерв", "Дверь шахты",
                           "Дверь шахты" + kBoth}));
    EXPECT_EQ(codes(state), QStringList({"", "3", "3", "2", "255", "", "1", "1"}));
    save(QStringLiteral("5"), state); // the flags of a "Резерв" sensor come back as "0"
    // Saving settles what the load could not match: the name code 9 becomes 0, and the codes 77
    // and 99 become 255.
    EXPECT_EQ(card.read(QStringLiteral("105.dat")),
              fileOf({"0", "255", "3", "3", "2", "255", "255", "1", "1", "1", "1", "0", "0", "0", "0", "0", "0",
                      "1", "0"}));
}

TEST_F(ConcentratorFile, LoadOfAMissingOrDamagedFileTakesNothing)
{
    load(QStringLiteral("4"), ConcentratorLoadResult::NoFile);
    // The lines would be valid codes and flags, so the line count is what makes the files below
    // damaged: 20 lines, 18 and none. The count has to be exactly 19.
    QStringList lines(19, QStringLiteral("1"));
    for (const QByteArray &bytes : {fileOf(lines) + "\r\n", fileOf(lines.mid(1)), QByteArray()}) {
        card.write(QStringLiteral("104.dat"), bytes);
        const ConcentratorSettings state = load(QStringLiteral("4"), ConcentratorLoadResult::Damaged);
        EXPECT_EQ(captions(state), captions(ConcentratorSettings()));
    }
}

TEST_F(ConcentratorFile, BadFlagStopsTheLoadWithSensorsBeforeItLoaded)
{
    // "да" is the inversion flag of the third sensor, as two pairs come before it. Sensors are
    // filled from first to fifth although their flags are stored the other way round, so the first
    // two are complete. The third stays "Резерв" even though its code 33 is known, so no sensor is
    // left half loaded.
    card.writeText(QStringLiteral("106.dat"),
                   QStringLiteral("1\n3\n3\n3\n1\n2\n33\n1\n1\n0\n0\n0\n0\nда\n0\n1\n0\n0\n0\n"));
    ConcentratorSettings state;
    EXPECT_EQ(errorOf([&] { loadConcentrator(card.card(), QStringLiteral("6"), slNames, slPGS, slSensor, state); }),
              QStringLiteral("Файл \"106.dat\": ''да'' is not a valid integer value"));
    EXPECT_EQ(
        captions(state),
        QStringList({"1", "Лифт", "Лифт", "Лифт", "Дверь шахты", "Дверь" + kInv, "Резерв", "Резерв", "Резерв"}));
}

TEST_F(ConcentratorFile, FailedLookupWritesNothing)
{
    const QByteArray original = fileOf(QStringList(19, QStringLiteral("0")));
    card.write(QStringLiteral("107.dat"), original);
    ConcentratorSettings state;
    // Two sensors have unknown names. The lookup goes in sensor order, so the fourth is the one
    // reported, and it fails before 107.dat is replaced.
    state.sensors[3] = uncodedSensor(QStringLiteral("Затопление"), false, true);
    state.sensors[4].text = QStringLiteral("Обрыв");
    EXPECT_EQ(errorOf([&] { save(QStringLiteral("7"), state); }),
              QStringLiteral("Ошибка сохранения файла. Неверные настройки: Затопление") + kDelay);
    EXPECT_EQ(card.read(QStringLiteral("107.dat")), original);
}

// Where a catalogue holds a name twice, the entry the user sees is the one saved.
TEST_F(ConcentratorFile, SaveKeepsTheCodeOfTheEntryShown)
{
    // Codes 33 and 34 belong to the second "Лифт" and the second "Дверь шахты". A search by name
    // would turn them into 3 and 1, so the code kept from the load is used while its entry still
    // has the name shown.
    card.writeText(QStringLiteral("108.dat"),
                   QStringLiteral("3\n33\n3\n255\n34\n1\n255\n255\n255\n0\n0\n0\n0\n0\n0\n1\n1\n0\n0\n"));
    ConcentratorSettings state = load(QStringLiteral("8"));
    EXPECT_EQ(state.nameIndex, 3); // the second "ул. Ленина, 12"
    save(QStringLiteral("8"), state);
    EXPECT_TRUE(
        card.read(QStringLiteral("108.dat")).startsWith(cardBytes(QStringLiteral("3\n33\n3\n255\n34\n1\n"))));

    // A kept code that no longer names what is shown is looked up by name;
    // an element chosen from the tree comes with its own code.
    state.pgs[0].code = QStringLiteral("0"); // "Лифты" now
    // 99 is in no catalogue line, so "Дверь шахты" is searched by name and gives 1. Likewise
    // pgs[0] still shows "Лифт", which code 0 does not name, and becomes 3. The second sensor
    // keeps 34, which does match its text.
    state.sensors[0].code = QStringLiteral("99");
    state.sensors[1] = SensorCaption{{QStringLiteral("Дверь шахты"), QStringLiteral("34")}, {true, false}};
    save(QStringLiteral("8"), state);
    EXPECT_TRUE(
        card.read(QStringLiteral("108.dat")).startsWith(cardBytes(QStringLiteral("3\n3\n3\n255\n1\n34\n"))));
}

TEST_F(ConcentratorFile, NameChoiceWritesTheCodeOfItsOwnLine)
{
    // Indexes 1 and 3 have the same text but write their own codes. No choice (-1), the blank line
    // at 4 and an index past the end fall back to "0".
    for (const auto &[index, code] : {std::pair{1, "1"}, {3, "3"}, {0, "0"}, {-1, "0"}, {4, "0"}, {99, "0"}}) {
        ConcentratorSettings state;
        state.nameIndex = index;
        save(QStringLiteral("9"), state);
        EXPECT_TRUE(card.read(QStringLiteral("109.dat")).startsWith(QByteArray(code) + "\r\n")) << index;
    }
}

TEST_F(ConcentratorFile, FileNamesAreMatchedWithoutRegardToCase)
{
    card.writeText(QStringLiteral("110.DAT"),
                   QStringLiteral("2\n3\n3\n3\n1\n1\n1\n1\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"));
    EXPECT_EQ(load(QStringLiteral("10")).nameIndex, 2);
    // Saving must reuse the spelling found on the card. Where the file system tells case apart,
    // writing "110.dat" would leave two files for one concentrator.
    save(QStringLiteral("10"), ConcentratorSettings());
    EXPECT_EQ(QDir(card.dir()).entryList({QStringLiteral("110.*")}, QDir::Files), QStringList({"110.DAT"}));
    EXPECT_TRUE(card.read(QStringLiteral("110.DAT")).startsWith("0\r\n255\r\n"));
}

} // namespace
