// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/carderror.h"
#include "screens/settings/concentratoreditor.h"
#include "tempcard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Group = ConcentratorEditor::Group;

// Each line is a code and a name. Codes 0 and 32 open groups, the codes after them are their
// elements, and 255 is the reserve. "Холл" stands under both 2 and 34, so a name alone does not
// identify an element.
const QString kGgs = QStringLiteral("0-Подъезд 1\n1-Лифт\n2-Холл\n32-Подъезд 2\n33-Крыша\n34-Холл\n255-Резерв");
const QString kDvx = QStringLiteral("0-Двери\n1-Дверь 1\n2-Дверь 2\n32-Окна\n33-Окно\n34-Окно\n255-Резерв");
const QString kNaimen = QStringLiteral("0-___\n1-Дом 1\n2-Дом 2\n255-Удалить\n");
// Name "Дом 2"; PGS Лифт, the second Холл, Резерв; sensors with no option,
// inversion, delay, both, and Резерв.
const QString kConc102 = QStringLiteral("2\n1\n34\n255\n1\n2\n33\n34\n255\n1\n1\n1\n1\n0\n1\n1\n0\n0\n0\n");

// What the PGS codes 1, 34 and 255 of kConc102 resolve to.
const QStringList kLoadedPgs = {"Лифт", "Холл", "Резерв"};
// Sensor codes 1, 2, 33, 34 and 255 with their flags. The last ten lines of the file hold a pair
// per sensor, inversion then delay, from the last sensor to the first: 1 1, 1 1, 0 1, 1 0, 0 0.
// Read backwards, sensor 1 has none, sensor 2 inversion, sensor 3 delay and sensor 4 both. The
// reserve sensor shows neither although its flags are 1.
const QStringList kLoadedSensors = {"Дверь 1", "Дверь 2\r\n(Инв.)", "Окно\r\n(2мин.)", "Окно\r\n(Инв., 2мин.)", "Резерв"};

// One action of the user's, as the page forwards it.
struct Step
{
    enum Kind { PressPgs, PressSensor, PressFailing, Choose, Reserve, Inversion, Delay, Discard, Save } kind;
    int index = 0;       // the button pressed; for PressFailing a PGS button
    bool on = false;     // an option's new state
    const char *text = ""; // the element chosen
    // The code the element has in the catalogue, kept beside the text because two elements may
    // share a name.
    const char *code = "";
};

// These helpers fill Step by position, so the order of its fields must match the order of values
// here.
Step pressPgs(int index) { return {Step::PressPgs, index}; }
Step pressSensor(int index) { return {Step::PressSensor, index}; }
Step pressFailing(int index) { return {Step::PressFailing, index}; } // the PGS catalogue cannot be read
Step choose(const char *text, const char *code) { return {Step::Choose, 0, false, text, code}; }
Step inversion(bool on) { return {Step::Inversion, 0, on}; }
Step delay(bool on) { return {Step::Delay, 0, on}; }
const Step kReserve{Step::Reserve};
const Step kDiscard{Step::Discard};
const Step kSave{Step::Save};

struct EditCase
{
    const char *name;
    std::vector<Step> steps;
    // From here on the fields are the state expected after the last step.
    Group group;
    int button;
    bool inversion;
    bool delay;
    QStringList pgs;
    QStringList sensors;
    bool unsaved;
    // How often the steps asked for a catalogue to be read, failed attempts included.
    int catalogueReads;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

// Every row starts from the state SetUp loads. In the first, PGS button 1 reads one catalogue and
// sensor 3 the other, hence 2 reads, and sensor 3 brings both its options. The failing press also
// ends at 2, since the attempt is counted before it throws. Choosing "Холл" with code 34 equals
// what was loaded and is no edit; the same text with code 2 is one, though the captions look
// alike.
const EditCase kEditCases[] = {
    {"a PGS then a sensor shows its options", {pressPgs(1), pressSensor(3)}, Group::Sensors, 3, true, true,
     kLoadedPgs, kLoadedSensors, false, 2},
    {"presses within a group read its catalogue once", {pressPgs(0), pressPgs(2)}, Group::Pgs, 2, false, false,
     kLoadedPgs, kLoadedSensors, false, 1},
    {"a channel clears the options", {pressSensor(3), pressPgs(0)}, Group::Pgs, 0, false, false,
     kLoadedPgs, kLoadedSensors, false, 2},
    {"a catalogue not read selects nothing", {pressSensor(3), pressFailing(0)}, Group::None, -1, false, false,
     kLoadedPgs, kLoadedSensors, false, 2},
    {"nothing selected takes no element", {choose("Крыша", "33"), kReserve}, Group::None, -1, false, false,
     kLoadedPgs, kLoadedSensors, false, 0},
    {"an element for a channel", {pressPgs(2), choose("Крыша", "33")}, Group::Pgs, 2, false, false,
     {"Лифт", "Холл", "Крыша"}, kLoadedSensors, true, 1},
    {"an element for a sensor drops its options", {pressSensor(3), choose("Дверь 2", "2")}, Group::Sensors, 3, false, false,
     kLoadedPgs, {"Дверь 1", "Дверь 2\r\n(Инв.)", "Окно\r\n(2мин.)", "Дверь 2", "Резерв"}, true, 1},
    {"the element loaded again is no edit", {pressPgs(1), choose("Холл", "34")}, Group::Pgs, 1, false, false,
     kLoadedPgs, kLoadedSensors, false, 1},
    {"the same name of another code is an edit", {pressPgs(1), choose("Холл", "2")}, Group::Pgs, 1, false, false,
     kLoadedPgs, kLoadedSensors, true, 1},
    {"reserve for a sensor", {pressSensor(3), kReserve}, Group::Sensors, 3, false, false,
     kLoadedPgs, {"Дверь 1", "Дверь 2\r\n(Инв.)", "Окно\r\n(2мин.)", "Резерв", "Резерв"}, true, 1},
    {"options compose the caption", {pressSensor(0), inversion(true), delay(true), inversion(false)}, Group::Sensors, 0,
     false, true, kLoadedPgs, {"Дверь 1\r\n(2мин.)", "Дверь 2\r\n(Инв.)", "Окно\r\n(2мин.)", "Окно\r\n(Инв., 2мин.)", "Резерв"},
     true, 1},
    {"a reserve sensor takes no option", {pressSensor(4), inversion(true), delay(true)}, Group::Sensors, 4, false, false,
     kLoadedPgs, kLoadedSensors, false, 1},
    {"a channel takes no option", {pressPgs(0), delay(true)}, Group::Pgs, 0, false, false,
     kLoadedPgs, kLoadedSensors, false, 1},
    {"an option put back is no edit", {pressSensor(1), inversion(false), inversion(true)}, Group::Sensors, 1, true, false,
     kLoadedPgs, kLoadedSensors, false, 1},
    {"discard goes back to what was loaded", {pressSensor(3), choose("Дверь 2", "2"), kDiscard}, Group::Sensors, 3,
     true, true, kLoadedPgs, kLoadedSensors, false, 1},
    {"a save is what discard goes back to", {pressPgs(0), kReserve, kSave, pressPgs(1), kReserve, kDiscard},
     Group::Pgs, 1, false, false, {"Резерв", "Холл", "Резерв"}, kLoadedSensors, false, 1},
};

class ConcentratorEditing : public ::testing::TestWithParam<EditCase>
{
protected:
    void SetUp() override
    {
        card.writeText(QStringLiteral("ggs.dat"), kGgs);
        card.writeText(QStringLiteral("dvx.dat"), kDvx);
        card.writeText(QStringLiteral("naimen.dat"), kNaimen);
        card.writeText(QStringLiteral("102.dat"), kConc102);
        // The catalogues come first, because loading a concentrator turns its codes into names by
        // them. If the load fails, the fatal assertion keeps the test body from running.
        editor.loadCatalogues();
        editor.reset();
        ASSERT_EQ(editor.load(QStringLiteral("2")), ConcentratorLoadResult::Loaded);
    }

    void run(const Step &step)
    {
        // Passed to the editor in place of the page's reading of the tree; it counts the calls.
        const auto read = [this] { ++catalogueReads; };
        switch (step.kind) {
        case Step::PressPgs:
            return editor.pressButton(Group::Pgs, step.index, read);
        case Step::PressSensor:
            return editor.pressButton(Group::Sensors, step.index, read);
        case Step::PressFailing:
            // Counts the attempt, then throws as an unreadable catalogue does. The exception has
            // to come out of pressButton, and the case checks afterwards that nothing is left
            // selected.
            EXPECT_THROW(editor.pressButton(Group::Pgs, step.index, [&] { read(); throw CardError(QStringLiteral("Файл: ggs.dat")); }),
                         CardError);
            return;
        case Step::Choose:
            return editor.chooseElement(QString::fromUtf8(step.text), QString::fromUtf8(step.code));
        case Step::Reserve:
            return editor.reserveSelected();
        case Step::Inversion:
            return editor.setInversion(step.on);
        case Step::Delay:
            return editor.setDelay(step.on);
        case Step::Discard:
            return editor.discardEdits();
        case Step::Save:
            // Saves under the number the concentrator was loaded from, so the state saved becomes
            // the one a later discard returns to.
            return editor.save(QStringLiteral("2"));
        }
    }

    // The captions as their buttons show them.
    static QString shown(const CodedCaption &caption) { return caption.text; }
    static QString shown(const SensorCaption &sensor) { return composeSensorCaption(sensor); }
    // One template serves both kinds of caption; the overload of shown is picked by the element
    // type, and a sensor's text is composed with its options.
    template <typename Captions>
    static QStringList texts(const Captions &captions)
    {
        QStringList result;
        for (const auto &caption : captions)
            result.append(shown(caption));
        return result;
    }

    // The editor is built from the card, so the card has to be declared first.
    TempCard card;
    ConcentratorEditor editor{card.card()};
    int catalogueReads = 0;
};

TEST_P(ConcentratorEditing, StateAfterTheSteps)
{
    const EditCase &c = GetParam();
    // The steps run on one editor, each on the state the step before it left.
    for (const Step &step : c.steps)
        run(step);
    EXPECT_EQ(editor.selectedGroup(), c.group);
    EXPECT_EQ(editor.selectedButton(), c.button);
    EXPECT_EQ(editor.options().inversion, c.inversion);
    EXPECT_EQ(editor.options().delay, c.delay);
    EXPECT_EQ(texts(editor.settings().pgs), c.pgs);
    EXPECT_EQ(texts(editor.settings().sensors), c.sensors);
    EXPECT_EQ(editor.hasUnsavedEdits(), c.unsaved);
    EXPECT_EQ(catalogueReads, c.catalogueReads);
}

// The name chosen is an edit like any other; a reset starts from the first
// choice, or from none while the catalogue offers none.
TEST(ConcentratorEditor, NameChoice)
{
    TempCard card;
    ConcentratorEditor editor{card.card()};
    editor.reset();
    // The card holds no catalogue yet, so there is no choice to start from.
    EXPECT_EQ(editor.settings().nameIndex, -1);
    card.writeText(QStringLiteral("ggs.dat"), kGgs);
    card.writeText(QStringLiteral("dvx.dat"), kDvx);
    card.writeText(QStringLiteral("naimen.dat"), kNaimen);
    editor.loadCatalogues();
    // Four lines give three choices: the one with code 255 is not offered.
    EXPECT_EQ(editor.nameChoices().size(), 3);
    editor.reset();
    EXPECT_EQ(editor.settings().nameIndex, 0);
    EXPECT_FALSE(editor.hasUnsavedEdits());
    editor.setNameIndex(2);
    EXPECT_TRUE(editor.hasUnsavedEdits());
    editor.discardEdits();
    // Discarding returns to the state of the last reset, that is to the first choice.
    EXPECT_EQ(editor.settings().nameIndex, 0);
}

// Runs the steps test once for each row of kEditCases.
INSTANTIATE_TEST_SUITE_P(Steps, ConcentratorEditing, ::testing::ValuesIn(kEditCases));

} // namespace
