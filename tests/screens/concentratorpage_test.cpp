// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cp1251.h"
#include "screens/common/errorreport.h"
#include "screens/settings/buttongroup.h"
#include "screens/settings/cataloguetreemodel.h"
#include "screens/settings/concentratorpage.h"
#include "scripteddialogs.h"
#include "tempcard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <optional>

namespace {

using Group = ConcentratorEditor::Group;

// Two names twice over ("Холл", "Окно"), so that a save must keep the code
// the user chose rather than find the first line of that name.
const QString kGgs = QStringLiteral("0-Подъезд 1\n1-Лифт\n2-Холл\n32-Подъезд 2\n33-Крыша\n34-Холл\n255-Резерв");
// "Окно" has the codes 33 and 34. In the tree, node(1, 0) is the first of them and node(1, 1) the
// second.
const QString kDvx = QStringLiteral("0-Двери\n1-Дверь 1\n2-Дверь 2\n32-Окна\n33-Окно\n34-Окно\n255-Резерв");
// The empty line matters: it counts as a choice of its own, so the page offers four names here and
// not three.
const QString kNaimen = QStringLiteral("0-___\n1-Дом 1\n2-Дом 2\n\n255-Удалить\n");

// These texts are compared whole with what the page shows, so a change of wording there has to be
// made here too.
const QString kDamaged = QStringLiteral("Файл настроек поврежден");
const QString kSaved = QStringLiteral("Сохранено");
const QString kNewCaption = QStringLiteral("Новый концентратор");
const QString kBadNumber = QStringLiteral("Не верный номер концентратора");
const QString kTaken = QStringLiteral("Указанный номер занят");

// Name "Дом 2"; PGS Лифт, the second Холл, Резерв; sensors with no option,
// inversion, delay, both, and Резерв whose flags "1" are ignored.
const QStringList kConc102 = {"2", "1", "34", "255", "1", "2", "33", "34", "255",
                              "1", "1", "1", "1", "0", "1", "1", "0", "0", "0"};

// One entry per line, each ended by CR LF, the last one included. This is also the form the page
// writes, so the result serves both as input and as the expected content after a save. The entries
// are plain ASCII, so their UTF-8 bytes suit a file in the card's encoding too.
QByteArray fileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

class ConcPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogues are on the card before any page is made. A test that needs other ones
        // overwrites the file before open(), or after it to imitate a change behind the page's
        // back.
        card.writeText(QStringLiteral("ggs.dat"), kGgs);
        card.writeText(QStringLiteral("dvx.dat"), kDvx);
        card.writeText(QStringLiteral("naimen.dat"), kNaimen);
    }

    void writeConc(const QString &number, const QStringList &lines)
    {
        // The number is padded to two digits after a leading 1: "2" gives 102.dat and "11" gives
        // 111.dat.
        card.write(QStringLiteral("1%1.dat").arg(number.toInt(), 2, 10, QLatin1Char('0')), fileBytes(lines));
    }

    // Created and shown as the main window does it, which reports what reload throws.
    void open()
    {
        // May be called again in a test: the new page is built from what the card then holds, and
        // the assignment destroys the old one. Pointers to widgets of the old page are invalid
        // from here on.
        page = std::make_unique<ConcentratorPage>(card.card(), dialogs);
        page->cardOpened();
        page->show();
        showAgain();
    }
    // Reloads as showing the tab does. What reload throws ends as a message in dialogs, so tests
    // look for load errors there and need not catch anything.
    void showAgain() { guarded(dialogs, [&] { page->reload(); }); }

    template <typename T>
    T *child(const char *name) const
    {
        // Widgets are found by object name, so renaming one in the page breaks these tests. The
        // expectation prints the missing name before the caller gets the null pointer.
        T *widget = page->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    ButtonGroup *pgs() const { return child<ButtonGroup>("pgsButtons"); }
    ButtonGroup *sensors() const { return child<ButtonGroup>("sensorButtons"); }
    QListWidget *list() const { return child<QListWidget>("concentratorList"); }
    QTreeView *tree() const { return child<QTreeView>("elementTree"); }
    QCheckBox *inversion() const { return child<QCheckBox>("inversionBox"); }
    QCheckBox *delay() const { return child<QCheckBox>("delayBox"); }

    // The texts as the buttons show them, with a sensor's options after a CR LF.
    static QStringList captions(const ButtonGroup *group)
    {
        QStringList result;
        for (int i = 0; i < group->count(); ++i)
            result.append(group->caption(i));
        return result;
    }
    QStringList listItems() const
    {
        QStringList result;
        for (int i = 0; i < list()->count(); ++i)
            result.append(list()->item(i)->text());
        return result;
    }
    // The groups alone; their elements are children and not counted here.
    QStringList topLevelTexts() const
    {
        QStringList result;
        const QAbstractItemModel *model = tree()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            result.append(model->index(row, 0).data().toString());
        return result;
    }
    QString selectedNodeText() const
    {
        // Asks for the selection and not for the current index, as the two can differ. An empty
        // string means that nothing is selected.
        const QModelIndexList selected = tree()->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? QString() : selected.first().data().toString();
    }
    // Element `row` of group `group`, or the group itself for row -1.
    QModelIndex node(int group, int row = -1) const
    {
        const QModelIndex groupIndex = tree()->model()->index(group, 0);
        return row < 0 ? groupIndex : tree()->model()->index(row, 0, groupIndex);
    }
    void clickNode(const QModelIndex &index)
    {
        // Scrolling opens a collapsed parent and brings the row into the viewport. Without that
        // the row would have no visible rectangle, and the click, which goes by coordinates, would
        // miss it.
        tree()->scrollTo(index);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(index).center());
    }
    void clickTreeBackground()
    {
        // Three pixels above the lower edge, which is below the last row as long as the tree is
        // short enough not to fill its viewport.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, QPoint(5, tree()->viewport()->height() - 3));
    }
    // click() acts as a press by the user and does nothing on a disabled button.
    void pressPGS(int i) { pgs()->button(i)->click(); }
    void pressSensor(int i) { sensors()->button(i)->click(); }
    void pressReserve() { child<QPushButton>("reserveButton")->click(); }
    void pressSave() { child<QPushButton>("saveConcentratorButton")->click(); }
    // Triggers the action directly, without opening the menu, which would wait for input.
    void runMenu(const char *item) { child<QMenu>("listMenu")->findChild<QAction *>(QLatin1String(item))->trigger(); }
    void selectRow(int row) { list()->setCurrentRow(row); }

    bool enabled(const char *group) const { return child<QGroupBox>(group)->isEnabled(); }

    // What a load leaves, whether it succeeded or not: the boxes can be used, no button is chosen,
    // and the tree is empty because a catalogue is read into it on the first press of a button.
    void expectLoadedState()
    {
        EXPECT_EQ(page->editor().selectedGroup(), Group::None);
        EXPECT_EQ(page->editor().selectedButton(), -1);
        EXPECT_EQ(tree()->model()->rowCount(), 0);
        EXPECT_TRUE(enabled("pgsBox"));
        EXPECT_TRUE(enabled("sensorBox"));
    }

    TempCard card;
    ScriptedDialogs dialogs;
    // Declared last and so destroyed first, while the card and the dialogs it was given still
    // exist.
    std::unique_ptr<ConcentratorPage> page;
};

// A concentrator has three PGS buttons and five sensor buttons.
const QStringList kAllReservePGS(3, QStringLiteral("Резерв"));
const QStringList kAllReserveSensors(5, QStringLiteral("Резерв"));

TEST_F(ConcPage, EmptyCardStartsDisabledAndAllReserve)
{
    open();
    EXPECT_EQ(page->concentratorCount(), 0);
    EXPECT_FALSE(enabled("pgsBox"));
    EXPECT_FALSE(enabled("sensorBox"));
    EXPECT_FALSE(enabled("optionsBox"));
    EXPECT_EQ(captions(pgs()), kAllReservePGS);
    EXPECT_EQ(captions(sensors()), kAllReserveSensors);
    EXPECT_EQ(page->editor().selectedGroup(), Group::None);
    EXPECT_EQ(page->editor().selectedButton(), -1);
    // A card without concentrators is an ordinary state and brings up no message.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ConcPage, LoadsTheFirstConcentratorIntoCaptions)
{
    writeConc("2", kConc102);
    open();
    EXPECT_EQ(page->concentratorCount(), 1);
    EXPECT_EQ(list()->currentRow(), 0);
    // The first line of the file, code 2, picked the name.
    EXPECT_EQ(child<QComboBox>("nameChoice")->currentText(), QStringLiteral("Дом 2"));
    EXPECT_EQ(child<QComboBox>("nameChoice")->count(), 4); // ___, two names and the empty line's choice
    // Codes 1, 34 and 255. The "Холл" here is the second of that name, which the caption does not
    // show but a save does.
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));
    EXPECT_EQ(captions(sensors()), QStringList({"Дверь 1", "Дверь 2\r\n(Инв.)", "Окно\r\n(2мин.)",
                                                "Окно\r\n(Инв., 2мин.)", "Резерв"}));
    expectLoadedState();
    EXPECT_FALSE(enabled("optionsBox"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ConcPage, UnknownCodesLoadAsReserveAndNoName)
{
    // No catalogue has the name code 50, the PGS codes 99 and 12 or the sensor code 77. The last
    // two flags belong to sensor 1 and are set, yet its code 77 loads as the reserve, which shows
    // no option.
    writeConc("2", {"50", "99", "1", "12", "77", "1", "255", "255", "255",
                    "0", "0", "0", "0", "0", "0", "0", "0", "1", "1"});
    open();
    EXPECT_EQ(child<QComboBox>("nameChoice")->currentIndex(), -1);
    EXPECT_EQ(page->editor().settings().nameIndex, -1);
    EXPECT_EQ(captions(pgs()), QStringList({"Резерв", "Лифт", "Резерв"}));
    EXPECT_EQ(captions(sensors()), QStringList({"Резерв", "Дверь 1", "Резерв", "Резерв", "Резерв"}));
}

TEST_F(ConcPage, DamagedFileIsReportedAndShowsTheReset)
{
    QStringList twenty = kConc102;
    // A concentrator has exactly 19 lines: the name, 3 PGS codes, 5 sensor codes and 10 flags. One
    // more line, even an empty one, makes the file damaged.
    twenty.append(QString());
    writeConc("2", twenty);
    open();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, kDamaged);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    // Nothing of the file is shown, not even its 19 good lines: the captions are all reserve and
    // the name is the first choice.
    EXPECT_EQ(captions(pgs()), kAllReservePGS);
    EXPECT_EQ(captions(sensors()), kAllReserveSensors);
    EXPECT_EQ(child<QComboBox>("nameChoice")->currentIndex(), 0);
    expectLoadedState();
}

TEST_F(ConcPage, BadFlagShowsWhatWasReadBeforeIt)
{
    QStringList lines = kConc102;
    lines[15] = QStringLiteral("x"); // inversion flag of sensor 2
    writeConc("2", lines);
    open();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Файл \"102.dat\": ''x'' is not a valid integer value."));
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));
    // Sensors are taken from the first to the fifth, though their flags stand in the file from the
    // fifth to the first. Sensor 1 was complete when the load stopped at sensor 2, so it is kept
    // and the others stay reserve.
    EXPECT_EQ(captions(sensors()), QStringList({"Дверь 1", "Резерв", "Резерв", "Резерв", "Резерв"}));
    EXPECT_FALSE(page->hasUnsavedEdits()); // what a stopped load shows is no edit of the user's
}

TEST_F(ConcPage, PGSButtonsShareOneTreeLoad)
{
    writeConc("2", kConc102);
    open();
    // The first press in a group reads its catalogue into the tree and then selects the element
    // the button holds.
    pressPGS(0);
    EXPECT_EQ(page->editor().selectedGroup(), Group::Pgs);
    EXPECT_EQ(page->editor().selectedButton(), 0);
    EXPECT_EQ(pgs()->selected(), 0);
    // Options belong to sensors, so a PGS button leaves both boxes disabled.
    EXPECT_FALSE(enabled("optionsBox"));
    EXPECT_FALSE(inversion()->isEnabled());
    // The line with code 255 is no group of the tree; the reserve is set by its own button.
    EXPECT_EQ(topLevelTexts(), QStringList({"Подъезд 1", "Подъезд 2"}));
    EXPECT_EQ(tree()->currentIndex(), node(0, 0));
    EXPECT_EQ(selectedNodeText(), QStringLiteral("Лифт"));
    EXPECT_TRUE(tree()->isExpanded(node(0, 0).parent()) || tree()->isExpanded(node(0)));

    // A press within the group does not read the file again.
    card.writeText(QStringLiteral("ggs.dat"), QStringLiteral("0-Новая\n255-Резерв"));
    // The file now holds other lines, so the unchanged tree below shows that it was not read
    // again.
    pressPGS(1);
    EXPECT_EQ(page->editor().selectedButton(), 1);
    EXPECT_EQ(topLevelTexts(), QStringList({"Подъезд 1", "Подъезд 2"}));
    // The caption was loaded from code 34: its own "Холл" is selected, not the first.
    EXPECT_EQ(tree()->currentIndex(), node(1, 1));

    // Changing to the other group replaces the tree.
    pressSensor(0);
    EXPECT_EQ(page->editor().selectedGroup(), Group::Sensors);
    EXPECT_EQ(pgs()->selected(), -1);
    EXPECT_EQ(topLevelTexts(), QStringList({"Двери", "Окна"}));
    // Coming back to the PGS group reads ggs.dat afresh, and the text written above appears only
    // now.
    pressPGS(0);
    EXPECT_EQ(topLevelTexts(), QStringList({"Новая"}));
}

// The tree shows the chosen button's element, not the one before it.
TEST_F(ConcPage, ReserveCaptionFindsNoNodeAndSelectsNone)
{
    writeConc("2", kConc102);
    open();
    pressPGS(0);
    EXPECT_EQ(selectedNodeText(), QStringLiteral("Лифт"));
    // "Резерв" has no element in the tree, so the selection left by the button before must be
    // cleared. Otherwise a click in the tree could assign "Лифт" to this button.
    pressPGS(2);
    EXPECT_EQ(selectedNodeText(), QString());
    clickTreeBackground(); // with nothing selected, nothing to assign
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));
}

TEST_F(ConcPage, SensorButtonShowsOptionsAndFindsItsElement)
{
    writeConc("2", kConc102);
    open();
    // Buttons are counted from 0: this is sensor 4, code 34, with both options.
    pressSensor(3);
    EXPECT_EQ(page->editor().selectedGroup(), Group::Sensors);
    EXPECT_EQ(page->editor().selectedButton(), 3);
    EXPECT_EQ(sensors()->selected(), 3);
    EXPECT_TRUE(enabled("optionsBox"));
    EXPECT_TRUE(inversion()->isEnabled() && inversion()->isChecked());
    EXPECT_TRUE(delay()->isEnabled() && delay()->isChecked());
    EXPECT_EQ(tree()->currentIndex(), node(1, 1)); // the "Окно" of code 34
    EXPECT_EQ(sensors()->caption(3), QStringLiteral("Окно\r\n(Инв., 2мин.)"));

    // Another sensor, then a PGS button: boxes follow, no caption changes.
    pressSensor(1);
    EXPECT_TRUE(inversion()->isChecked());
    EXPECT_FALSE(delay()->isChecked());
    pressPGS(0);
    // The boxes are cleared without passing for a user's click, which would have changed the
    // caption of sensor 2.
    EXPECT_FALSE(inversion()->isChecked() || delay()->isChecked());
    EXPECT_FALSE(inversion()->isEnabled() || delay()->isEnabled());
    EXPECT_EQ(sensors()->caption(1), QStringLiteral("Дверь 2\r\n(Инв.)"));
}

TEST_F(ConcPage, ChoosingAnElementAssignsItsTextAndClearsOptions)
{
    writeConc("2", kConc102);
    open();
    pressPGS(2);
    clickNode(node(0)); // a group node changes nothing
    EXPECT_EQ(pgs()->caption(2), QStringLiteral("Резерв"));
    tree()->expandAll();
    // Code 33, "Крыша". The click alone assigns it; nothing has to be confirmed.
    clickNode(node(1, 0));
    EXPECT_EQ(pgs()->caption(2), QStringLiteral("Крыша"));

    pressSensor(3);
    // "Дверь 2" replaces an "Окно" that had both options. They belonged to the old element and go
    // with it, so the caption is the bare name.
    clickNode(node(0, 1));
    EXPECT_EQ(sensors()->caption(3), QStringLiteral("Дверь 2"));
    EXPECT_FALSE(inversion()->isChecked());
    EXPECT_FALSE(delay()->isChecked());
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Крыша"}));
}

// The keyboard chooses in the tree as the mouse does: Enter or Space assigns
// the element selected, Esc goes back to the button and changes nothing.
TEST_F(ConcPage, EnterOrSpaceInTheTreeAssignsAndEscLeavesIt)
{
    writeConc("2", kConc102);
    open();
    // The widget pointers are taken after open(), since they belong to the page it made. The cases
    // run on one page one after another, and the last must stay last: the focus check after the
    // loop relies on it.
    const struct
    {
        const char *what;
        ButtonGroup *group;
        int button;
        int elementGroup;
        int element;
        Qt::Key key;
        QString caption;
    } cases[] = {
        {"Enter", pgs(), 2, 1, 0, Qt::Key_Return, QStringLiteral("Крыша")},
        {"Enter of the keypad", pgs(), 1, 1, 0, Qt::Key_Enter, QStringLiteral("Крыша")},
        {"Space", sensors(), 3, 0, 1, Qt::Key_Space, QStringLiteral("Дверь 2")},
        {"Esc", pgs(), 0, 1, 0, Qt::Key_Escape, QStringLiteral("Лифт")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.group->button(c.button)->click();
        // Moving the current index assigns nothing by itself; the key that follows decides.
        tree()->setCurrentIndex(node(c.elementGroup, c.element));
        QTest::keyClick(tree(), c.key);
        EXPECT_EQ(c.group->caption(c.button), c.caption);
    }
    // The last case pressed Esc on PGS button 0, so the focus is back on that button.
    EXPECT_EQ(page->focusWidget(), pgs()->button(0));
    QTest::keyClick(tree(), Qt::Key_Down); // other keys still move in the tree
    EXPECT_NE(tree()->currentIndex(), node(1, 0));
}

TEST_F(ConcPage, OptionBoxesComposeTheCaption)
{
    writeConc("2", kConc102);
    open();
    pressSensor(0);
    // Each click toggles one option and recomposes the caption from the name and both options, so
    // the second line goes away when the last of them is cleared.
    inversion()->click();
    EXPECT_EQ(sensors()->caption(0), QStringLiteral("Дверь 1\r\n(Инв.)"));
    delay()->click();
    EXPECT_EQ(sensors()->caption(0), QStringLiteral("Дверь 1\r\n(Инв., 2мин.)"));
    inversion()->click();
    EXPECT_EQ(sensors()->caption(0), QStringLiteral("Дверь 1\r\n(2мин.)"));
    delay()->click();
    EXPECT_EQ(sensors()->caption(0), QStringLiteral("Дверь 1"));

    // The reserve has nothing to invert or delay: the boxes can be clicked but spring back
    // unticked, and the caption stays.
    pressSensor(4);
    inversion()->click();
    delay()->click();
    EXPECT_FALSE(inversion()->isChecked());
    EXPECT_FALSE(delay()->isChecked());
    EXPECT_EQ(sensors()->caption(4), QStringLiteral("Резерв"));
}

TEST_F(ConcPage, ReserveButtonClearsTheSelectedButton)
{
    writeConc("2", kConc102);
    open();
    pressReserve(); // no button selected
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));

    pressPGS(0);
    pressReserve();
    EXPECT_EQ(captions(pgs()), QStringList({"Резерв", "Холл", "Резерв"}));

    pressSensor(3);
    // The reserve replaces the element and its options together: both boxes are cleared, and the
    // sensor beside it keeps its delay.
    pressReserve();
    EXPECT_EQ(sensors()->caption(3), QStringLiteral("Резерв"));
    EXPECT_FALSE(inversion()->isChecked() || delay()->isChecked());
    EXPECT_EQ(sensors()->caption(2), QStringLiteral("Окно\r\n(2мин.)"));
}

TEST_F(ConcPage, SaveWritesWhatIsShownWithTheCodesChosen)
{
    writeConc("2", kConc102);
    open();
    pressSave();
    // "Холл" and "Окно" keep the codes 34 they were loaded with; the Резерв sensor's flags are written off.
    EXPECT_EQ(card.read(QStringLiteral("102.dat")),
              fileBytes({"2", "1", "34", "255", "1", "2", "33", "34", "255",
                         "0", "0", "1", "1", "0", "1", "1", "0", "0", "0"}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, kSaved);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Information);
    // A successful save is confirmed with two buttons; the tests that follow rely on the answer
    // making no difference.
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::OkCancel);

    // Choice 1 is "Дом 1", whose code 1 goes on the first line.
    child<QComboBox>("nameChoice")->setCurrentIndex(1);
    pressPGS(0);
    tree()->expandAll();
    clickNode(node(1, 1)); // the second "Холл"
    pressSensor(0);
    clickNode(node(1, 0)); // the first "Окно"
    delay()->click();
    pressSensor(4);
    clickNode(node(1, 1)); // the second "Окно"
    inversion()->click();
    pressSave();
    // Traced: name 1; PGS 34, 34, 255; sensors 33, 2, 33, 34, 34. The flags start with sensor 5,
    // now inverted: 1 0. Then come 1 1, 0 1 and 1 0 as before, and last sensor 1, now delayed: 0
    // 1. Writing the first code of each name would have given 2 for "Холл" and 33 for every
    // "Окно".
    EXPECT_EQ(card.read(QStringLiteral("102.dat")),
              fileBytes({"1", "34", "34", "255", "33", "2", "33", "34", "34",
                         "1", "0", "1", "1", "0", "1", "1", "0", "0", "1"}));
}

// Another program saved a catalogue after the page read it: the save names
// it and writes nothing; on the user's word the page reads the catalogues
// again, and the concentrator's edits are saved as they were.
TEST_F(ConcPage, CatalogueSavedElsewhereIsReadAgainAndTheEditsStay)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows gives every card its volume serial, by which the card is known: a catalogue changed "
                    "elsewhere stops only its own save there (the card layer's tests)";
#endif
    writeConc("2", kConc102);
    open();
    pressSensor(0);
    delay()->click();
    // Written with QFile and not through the card, as another program would do it, so the card
    // object does not learn of the change from the write itself.
    QFile ggs(card.path(QStringLiteral("ggs.dat")));
    ASSERT_TRUE(ggs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ggs.write(Cp1251::encode(QString(kGgs).replace(QStringLiteral("255-"), QStringLiteral("35-Чердак\n255-"))
                                 .replace(u'\n', QStringLiteral("\r\n"))));
    ggs.close();
    const QByteArray before = card.read(QStringLiteral("102.dat"));

    // Agrees to having the catalogues read again. It has to be queued before the press.
    dialogs.messageAnswers.enqueue(true);
    pressSave();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("«ggs.dat»"))) << dialogs.shown[0].text.toStdString();
    // The first press writes nothing even after the user agrees; it only brings the page up to
    // date. Saving takes a second press.
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), before);
    EXPECT_EQ(child<QComboBox>("nameChoice")->currentText(), QStringLiteral("Дом 2"));

    pressSave();
    // The delay ticked before the catalogues were read again has survived: the last line, the
    // delay flag of sensor 1, is 1.
    EXPECT_EQ(card.read(QStringLiteral("102.dat")),
              fileBytes({"2", "1", "34", "255", "1", "2", "33", "34", "255",
                         "0", "0", "1", "1", "0", "1", "1", "0", "0", "1"}));
    EXPECT_EQ(dialogs.shown.last().text, kSaved);
}

TEST_F(ConcPage, SaveOfANameNotInTheCatalogueWritesNothing)
{
    writeConc("2", kConc102);
    open();
    const QByteArray before = card.read(QStringLiteral("102.dat"));
    // The catalogue changed on the card since the page was shown: the new
    // element is not among the lines the page resolves names in.
    card.writeText(QStringLiteral("dvx.dat"), QStringLiteral("0-Двери\n1-Люк\n255-Резерв"));
    // The press reads dvx.dat into the tree, so the tree offers "Люк" while the lines used for
    // saving still date from the time the page was shown.
    pressSensor(0);
    clickNode(node(0, 0));
    inversion()->click();
    pressSave();
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The message quotes the caption as the button shows it, line break and option included.
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Ошибка сохранения файла. Неверные настройки: Люк\r\n(Инв.)"));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), before);
}

// A catalogue name may hold the words the options show ("Инв.", "2мин."):
// chosen without options, such a sensor is saved without them, shows none
// when the file is opened again, and a later save keeps it so.
TEST_F(ConcPage, NameHoldingOptionWordsTakesNoOptionFromThem)
{
    card.writeText(QStringLiteral("dvx.dat"), QStringLiteral("0-Двери\n1-Дверь 1\n2-Дверь 2\n3-Инв. склад\n"
                                                             "4-Дверь 2мин.\n32-Окна\n33-Окно\n34-Окно\n255-Резерв"));
    writeConc("2", kConc102);
    open();
    pressSensor(0);
    tree()->expandAll();
    // Code 3, "Инв. склад"; the fourth element below is code 4, "Дверь 2мин.". Options guessed
    // from the caption's text would turn up here as flags.
    clickNode(node(0, 2));
    pressSensor(1);
    clickNode(node(0, 3));
    EXPECT_FALSE(inversion()->isChecked() || delay()->isChecked());
    pressSave();
    // Sensor 1 is "Инв. склад" (code 3), sensor 2 "Дверь 2мин." (code 4), neither with an option.
    const QByteArray saved = fileBytes({"2", "1", "34", "255", "3", "4", "33", "34", "255",
                                        "0", "0", "1", "1", "0", "1", "0", "0", "0", "0"});
    // The sixth and seventh flags belong to sensor 2. Its inversion was 1 in the loaded file and
    // is 0 now, as the new element dropped it.
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), saved);

    // A new page reads the saved file, so what follows tests loading and not the memory of the old
    // page.
    open();
    EXPECT_EQ(captions(sensors()), QStringList({"Инв. склад", "Дверь 2мин.", "Окно\r\n(2мин.)",
                                                "Окно\r\n(Инв., 2мин.)", "Резерв"}));
    for (int sensor : {0, 1}) {
        pressSensor(sensor);
        EXPECT_FALSE(inversion()->isChecked()) << sensor;
        EXPECT_FALSE(delay()->isChecked()) << sensor;
    }
    EXPECT_FALSE(page->hasUnsavedEdits());
    pressSave();
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), saved);
}

TEST_F(ConcPage, MissingCatalogueIsReportedAndSelectsNothing)
{
    writeConc("2", kConc102);
    open();
    pressSensor(1);
    // Removed after the page was loaded, so the failure comes only with the press that wants to
    // fill the tree.
    QFile::remove(card.path(QStringLiteral("ggs.dat")));
    pressPGS(0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Файл: "))) << dialogs.shown[0].text.toStdString();
    // The sensor chosen before is given up as well: with the tree empty, no button may stay
    // selected, or the reserve button would act on one the user did not mean.
    EXPECT_EQ(page->editor().selectedGroup(), Group::None);
    EXPECT_EQ(page->editor().selectedButton(), -1);
    EXPECT_EQ(tree()->model()->rowCount(), 0);
    pressReserve(); // lands on no button
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));
    EXPECT_EQ(sensors()->caption(1), QStringLiteral("Дверь 2\r\n(Инв.)"));
}

TEST_F(ConcPage, AddProposesAndChecksTheNumber)
{
    open();
    dialogs.inputs.enqueue(QStringLiteral("3"));
    runMenu("addAction");
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].caption, kNewCaption);
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Укажите номер (2..11)"));
    // With an empty list there is no number to propose.
    EXPECT_EQ(dialogs.asked[0].preset, QString());
    EXPECT_EQ(listItems(), QStringList({"3"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(page->concentratorCount(), 1);
    expectLoadedState();
    EXPECT_EQ(captions(sensors()), kAllReserveSensors);
    // Adding makes an entry in the list and a reset editor. The file appears only with a save.
    EXPECT_FALSE(card.exists(QStringLiteral("103.dat")));

    // Just below and just above the range 2 to 11, a negative number, a word and an empty entry
    // are refused alike.
    for (const char *entry : {"1", "12", "-1", "abc", ""}) {
        dialogs.inputs.enqueue(QString::fromUtf8(entry));
        runMenu("addAction");
        EXPECT_EQ(dialogs.shown.last().text, kBadNumber) << entry;
        EXPECT_EQ(dialogs.shown.last().icon, Dialogs::Icon::Error);
    }
    for (const char *taken : {"3", "03"}) { // numbers are compared by value
        dialogs.inputs.enqueue(QString::fromUtf8(taken));
        runMenu("addAction");
        EXPECT_EQ(dialogs.shown.last().text, kTaken) << taken;
        // The proposal is one more than the last number in the list: 3 gives 4.
        EXPECT_EQ(dialogs.asked.last().preset, QStringLiteral("4"));
    }
    EXPECT_EQ(listItems(), QStringList({"3"}));

    dialogs.inputs.enqueue(QStringLiteral("2"));
    runMenu("addAction");
    // The new number goes before 3 and not to the end, and it becomes the current row.
    EXPECT_EQ(listItems(), QStringList({"2", "3"}));
    EXPECT_EQ(list()->currentRow(), 0);
}

TEST_F(ConcPage, AddProposesTheNumberAfterTheLast)
{
    writeConc("11", kConc102);
    open();
    runMenu("addAction"); // cancelled
    ASSERT_EQ(dialogs.asked.size(), 1);
    // After 11 comes 12, which is out of range, so the proposal starts over at 2.
    EXPECT_EQ(dialogs.asked[0].preset, QStringLiteral("2"));
    EXPECT_EQ(listItems(), QStringList({"11"}));
}

TEST_F(ConcPage, CopyLoadsTheCopyAtTheEndOfTheList)
{
    writeConc("2", kConc102);
    writeConc("9", kConc102);
    open();
    // Found by its text, so the test does not depend on how the list orders the two files.
    selectRow(listItems().indexOf(QStringLiteral("2")));
    dialogs.inputs.enqueue(QStringLiteral("5"));
    runMenu("copyAction");
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Копирование концентратора 2"));
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Укажите новый номер (2..11)"));
    EXPECT_EQ(dialogs.asked[0].preset, QStringLiteral("3")); // the first number free
    EXPECT_EQ(listItems().last(), QStringLiteral("5"));
    // The copy becomes the current row, the third, and its settings are shown.
    EXPECT_EQ(list()->currentRow(), 2);
    // The file is copied byte for byte. The flags of the reserve sensor, which a save would write
    // as 0, are still 1 in the copy.
    EXPECT_EQ(card.read(QStringLiteral("105.dat")), card.read(QStringLiteral("102.dat")));
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));

    dialogs.inputs.enqueue(QStringLiteral("9"));
    runMenu("copyAction");
    EXPECT_EQ(dialogs.shown.last().text, kTaken);
    // The refused number 9 leaves the list as it was: 2, 9 and the copy 5.
    EXPECT_EQ(listItems().size(), 3);
}

// Another concentrator starts with no sensor chosen: its options cannot be
// ticked until one is; the tree shows the chosen button's element, or none.
TEST_F(ConcPage, SwitchingConcentratorsLeavesNothingOfTheLastButtonShown)
{
    writeConc("2", kConc102);
    writeConc("3", kConc102);
    open();
    selectRow(0);
    pressSensor(1);
    ASSERT_TRUE(enabled("optionsBox"));
    // The tree holds bare names, so the line with the options is cut off before comparing: "Дверь
    // 2\r\n(Инв.)" gives "Дверь 2".
    EXPECT_EQ(selectedNodeText(), sensors()->caption(1).section(QStringLiteral("\r\n"), 0, 0));

    // Nothing was changed, so the page switches without asking. The sensor chosen in the first
    // concentrator does not carry over to the second.
    selectRow(1);
    EXPECT_FALSE(enabled("optionsBox"));
    EXPECT_FALSE(child<QCheckBox>("inversionBox")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("delayBox")->isEnabled());

    pressSensor(0);
    EXPECT_TRUE(enabled("optionsBox"));
    EXPECT_EQ(selectedNodeText(), sensors()->caption(0));
    pressSensor(4); // "Резерв", no element of the tree
    EXPECT_EQ(selectedNodeText(), QString());
}

TEST_F(ConcPage, RenameMovesTheFile)
{
    writeConc("2", kConc102);
    open();
    const QByteArray content = card.read(QStringLiteral("102.dat"));
    // Its own number counts as taken too, so renaming 2 to 2 is refused like any other clash.
    dialogs.inputs.enqueue(QStringLiteral("2"));
    runMenu("renameAction");
    EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Переименование концентратора 2"));
    EXPECT_EQ(dialogs.asked[0].preset, QString());
    EXPECT_EQ(dialogs.shown.last().text, kTaken);

    dialogs.inputs.enqueue(QStringLiteral("4"));
    runMenu("renameAction");
    EXPECT_EQ(listItems(), QStringList({"4"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_FALSE(card.exists(QStringLiteral("102.dat")));
    // The file moves unchanged; the page does not write its settings out anew.
    EXPECT_EQ(card.read(QStringLiteral("104.dat")), content);
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));
}

TEST_F(ConcPage, RenameOntoAFileOnTheCardIsRefused)
{
    writeConc("2", kConc102);
    open();
    pressPGS(0);
    pressReserve(); // an unsaved change, not saved ("Нет"), stays on the page
    // Written after the list was filled, so the page does not know of it: number 4 looks free
    // there, and the refusal has to come from the card.
    card.write(QStringLiteral("104.dat"), "other");
    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No);
    dialogs.inputs.enqueue(QStringLiteral("4"));
    runMenu("renameAction");
    // First the question about the edits, then the refusal. The number prompt is recorded apart,
    // in dialogs.asked.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Изменения концентратора 2 не сохранены. Сохранить?"));
    EXPECT_EQ(dialogs.shown[1].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(dialogs.shown[1].text.contains(QStringLiteral("104.dat"))) << dialogs.shown[1].text.toStdString();
    EXPECT_EQ(listItems(), QStringList({"2"}));
    EXPECT_EQ(card.read(QStringLiteral("104.dat")), QByteArray("other"));
    EXPECT_TRUE(card.exists(QStringLiteral("102.dat")));
    // Answering "Нет" does not drop the edits at once. The rename failed, so concentrator 2 stays
    // on the page with its reserve and its selected button.
    EXPECT_EQ(pgs()->caption(0), QStringLiteral("Резерв"));
    EXPECT_EQ(page->editor().selectedGroup(), Group::Pgs);
}

TEST_F(ConcPage, DeleteAsksAndLeavesTheEditorReset)
{
    writeConc("2", kConc102);
    open();
    pressSensor(2);
    // Answers the question with a refusal: the list and the file must be untouched.
    dialogs.messageAnswers.enqueue(false);
    runMenu("deleteAction");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Удалить концентратор 2?\r\nВы уверены?"));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(listItems(), QStringList({"2"}));
    EXPECT_TRUE(card.exists(QStringLiteral("102.dat")));

    dialogs.messageAnswers.enqueue(true);
    runMenu("deleteAction");
    EXPECT_EQ(page->concentratorCount(), 0);
    EXPECT_FALSE(card.exists(QStringLiteral("102.dat")));
    // The captions go back to reserve although the selected button is kept.
    EXPECT_EQ(captions(sensors()), kAllReserveSensors);
    EXPECT_EQ(page->editor().selectedGroup(), Group::Sensors); // the rest stays as it was
    EXPECT_EQ(page->editor().selectedButton(), 2);

    // Without a concentrator "Резерв" and "Сохранить" do nothing, and the
    // list operations on a selection neither.
    pressReserve();
    pressSave();
    runMenu("copyAction");
    runMenu("renameAction");
    runMenu("deleteAction");
    // Still the two deletion questions from above: none of the five calls showed a message, asked
    // for a number or made a file.
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(QDir(card.dir()).entryList({QStringLiteral("1??.dat")}).isEmpty());
}

// The list's refusals and failures reach the user: a pulled card is said
// before anything is asked, a file that cannot be written after the answer.
TEST_F(ConcPage, CardErrorsOfTheListOperationsAreShown)
{
    writeConc("2", kConc102);
    // A folder of that name blocks the copy although number 6 is free. It is not taken for a
    // concentrator: the list goes on showing 2 alone.
    ASSERT_TRUE(QDir(card.dir()).mkdir(QStringLiteral("106.dat"))); // where a copy should go
    open();
    const QString folder = card.dir();
    // Cleaning drops a closing slash. With it, ".aside" would name something inside the folder
    // instead of a folder beside it.
    const QString place = QDir::cleanPath(folder);
    const QString aside = place + QStringLiteral(".aside");
    // Moving the folder away imitates a card pulled out while the page is open.
    ASSERT_TRUE(QDir().rename(place, aside));
    for (const char *operation : {"addAction", "copyAction", "renameAction", "deleteAction"}) {
        runMenu(operation);
        ASSERT_FALSE(dialogs.shown.isEmpty()) << operation;
        EXPECT_EQ(dialogs.shown.last().text, QStringLiteral("Не найдена папка карты \"%1\"").arg(folder))
            << operation;
    }
    EXPECT_TRUE(dialogs.asked.isEmpty());
    // Put back before the next part, which needs the card again; the list has lost nothing
    // meanwhile.
    ASSERT_TRUE(QDir().rename(aside, place));
    EXPECT_EQ(listItems(), QStringList({"2"}));

    // Empties the record, so that the count and the index 0 below refer to the copy alone.
    dialogs.shown.clear();
    dialogs.inputs.enqueue(QStringLiteral("6"));
    runMenu("copyAction");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось скопировать файл 102.dat в 106.dat: ")));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(listItems(), QStringList({"2"}));
}

TEST_F(ConcPage, ShowingTheTabAgainReloadsAndDiscards)
{
    writeConc("2", kConc102);
    writeConc("3", kConc102);
    open();
    selectRow(listItems().indexOf(QStringLiteral("3")));
    pressPGS(0);
    pressReserve();
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n1-Дом 1\n2-Дом Б\n255-Удалить\n"));

    // Reloading itself asks nothing and drops the reserve set above. Asking about edits is the
    // task of confirmLeave, which the window calls before the tab is left.
    showAgain();
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(captions(pgs()), QStringList({"Лифт", "Холл", "Резерв"}));
    EXPECT_EQ(child<QComboBox>("nameChoice")->currentText(), QStringLiteral("Дом Б"));
    // Three choices now, as the rewritten file has no empty line.
    EXPECT_EQ(child<QComboBox>("nameChoice")->count(), 3);
    expectLoadedState();
    EXPECT_EQ(pgs()->selected(), -1);
}

// The page sizes itself from its font: at its own size nothing is cut or
// overlaps; growing, it gives the room to what holds data, the buttons keep
// their width and grow in height only so far, their numbers beside them. So
// at the desktop's font and at half as large again (144 dpi).
TEST_F(ConcPage, ResizeGrowsTheListAndTheTreeNotTheButtons)
{
    writeConc("2", kConc102);
    open();
    // Kept from before the loop: each pass scales the original font and not the one the pass
    // before it set.
    const QFont desktop = page->font();
    for (const qreal scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        QFont font = desktop;
        font.setPointSizeF(desktop.pointSizeF() * scale);
        page->setFont(font);
        const auto *save = child<QPushButton>("saveConcentratorButton");
        auto geometries = [&] {
            // A new size or font takes effect through posted events, so they must run before the
            // rectangles are read.
            QCoreApplication::processEvents();
            std::vector<QRect> rects;
            // The order gives the indexes used below: 0 the list, 1 the tree, 2 the PGS buttons, 3
            // the sensor buttons, 4 the save button. The rectangles are in page coordinates, so
            // widgets with different parents can be compared.
            for (const QWidget *widget : std::initializer_list<const QWidget *>{list(), tree(), pgs(), sensors(), save})
                rects.push_back(QRect(widget->mapTo(page.get(), QPoint()), widget->size()));
            return rects;
        };
        page->resize(page->sizeHint());
        const std::vector<QRect> own = geometries();
        // A sensor's two lines of a long name fit its button; the tree shows
        // twenty capitals beside its scroll bar; the list shows five rows.
        const QFontMetrics metrics(font);
        EXPECT_GE(sensors()->button(0)->width(), metrics.horizontalAdvance(QStringLiteral("Дверь машинного зала")));
        EXPECT_GE(sensors()->button(0)->height(), 2 * metrics.lineSpacing());
        EXPECT_GE(tree()->width(), metrics.horizontalAdvance(QStringLiteral("ДИСПЕТЧЕРСКАЯ ЛИФТОВ")));
        EXPECT_GE(list()->height(), 5 * metrics.height());
        // The two groups of buttons do not overlap, and the tree begins to the right of the
        // sensors.
        EXPECT_FALSE(own[2].intersects(own[3]));
        EXPECT_LT(own[3].right(), own[1].left());
        for (QPushButton *button : page->findChildren<QPushButton *>()) {
            // Buttons without a text have no width to check.
            if (!button->text().isEmpty()) {
                EXPECT_GE(button->width(), metrics.horizontalAdvance(button->text())) << button->text().toStdString();
            }
        }

        page->resize(own[1].width() + 1900, page->sizeHint().height() + 1000);
        const std::vector<QRect> grown = geometries();
        // Lower bounds only, since the exact share depends on font and style. The list gains width
        // but no height; the tree gains both.
        EXPECT_GE(grown[0].width(), own[0].width() + 1000);
        EXPECT_EQ(grown[0].height(), own[0].height());
        EXPECT_GE(grown[1].width(), own[1].width() + 1000);
        EXPECT_GE(grown[1].height(), own[1].height() + 500);
        for (const ButtonGroup *buttons : {pgs(), sensors()}) {
            EXPECT_EQ(buttons->width(), buttons->sizeHint().width());
            // The limit is one and a half times the height asked for: buttons asking for 200
            // pixels may grow to 300.
            EXPECT_LE(buttons->height(), buttons->sizeHint().height() * 3 / 2);
        }
        const QMargins margins = page->layout()->contentsMargins();
        EXPECT_EQ(grown[4].size(), own[4].size());
        // QRect::right() is left + width - 1, which is why 1 is taken off besides the margin. The
        // same holds for bottom().
        EXPECT_EQ(grown[4].right(), page->width() - 1 - margins.right()); // in the bottom right corner
        EXPECT_EQ(grown[4].bottom(), page->height() - 1 - margins.bottom());

        for (ButtonGroup *buttons : {pgs(), sensors()}) {
            for (int k = 0; k < buttons->count(); ++k) {
                const QLabel *number = buttons->number(k);
                EXPECT_EQ(number->objectName(), QStringLiteral("number%1").arg(k + 1));
                EXPECT_EQ(number->text(), QString::number(k + 1));
                const QRect button = buttons->button(k)->geometry();
                // One pixel of difference is allowed, because the centre of an even height is
                // rounded.
                EXPECT_LE(qAbs(number->geometry().center().y() - button.center().y()), 1) << k;
                EXPECT_LT(number->geometry().right(), button.left());
            }
        }
    }
}

TEST_F(ConcPage, OperationButtonsRunTheMenusOperationsWhenTheyCanAct)
{
    const QString hint = QStringLiteral("Концентраторы не настроены. Нажмите «Добавить», чтобы настроить первый.");
    // The states come in the order add, copy, rename, delete. Adding needs no concentrator; the
    // other three act on the chosen one.
    auto operationsEnabled = [this] {
        QList<bool> states;
        for (const char *button : {"addButton", "copyButton", "renameButton", "deleteButton"})
            states << child<QPushButton>(button)->isEnabled();
        return states;
    };
    // Nothing configured: the line that says how to begin, in place of the editor.
    auto expectEmptyCard = [&] {
        EXPECT_EQ(operationsEnabled(), (QList<bool>{true, false, false, false}));
        // isVisibleTo asks whether the widget would show together with the page, so the answer
        // does not depend on the page being on screen.
        EXPECT_TRUE(child<QLabel>("emptyLabel")->isVisibleTo(page.get()));
        for (const char *editor : {"nameBox", "pgsBox", "sensorBox", "elementBox", "optionsBox"})
            EXPECT_FALSE(child<QWidget>(editor)->isVisibleTo(page.get())) << editor;
        EXPECT_FALSE(child<QPushButton>("saveConcentratorButton")->isVisibleTo(page.get()));
    };
    open();
    EXPECT_EQ(child<QLabel>("emptyLabel")->text(), hint);
    expectEmptyCard();

    dialogs.inputs.enqueue(QStringLiteral("5"));
    child<QPushButton>("addButton")->click();
    EXPECT_EQ(listItems(), QStringList({"5"}));
    EXPECT_EQ(operationsEnabled(), (QList<bool>{true, true, true, true}));
    EXPECT_FALSE(child<QLabel>("emptyLabel")->isVisibleTo(page.get()));
    EXPECT_TRUE(child<QWidget>("pgsBox")->isVisibleTo(page.get()));
    EXPECT_TRUE(enabled("pgsBox"));
    // Saved first, because a copy is made from the file and an added concentrator has none yet.
    pressSave();
    ASSERT_TRUE(card.exists(QStringLiteral("105.dat")));

    dialogs.inputs.enqueue(QStringLiteral("7"));
    child<QPushButton>("copyButton")->click();
    EXPECT_EQ(listItems(), QStringList({"5", "7"}));
    EXPECT_EQ(card.read(QStringLiteral("107.dat")), card.read(QStringLiteral("105.dat")));

    // The copy, 7, is the chosen row and therefore the one renamed. As 3 it moves before 5, to row
    // 0.
    dialogs.inputs.enqueue(QStringLiteral("3"));
    child<QPushButton>("renameButton")->click();
    EXPECT_EQ(listItems(), QStringList({"3", "5"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_FALSE(card.exists(QStringLiteral("107.dat")));
    EXPECT_EQ(card.read(QStringLiteral("103.dat")), card.read(QStringLiteral("105.dat")));

    // One answer for each of the two deletions; after the first the remaining concentrator is
    // chosen, so the second click finds something to delete.
    dialogs.messageAnswers << true << true;
    child<QPushButton>("deleteButton")->click();
    child<QPushButton>("deleteButton")->click();
    EXPECT_TRUE(listItems().isEmpty());
    EXPECT_TRUE(QDir(card.dir()).entryList({QStringLiteral("1??.dat")}).isEmpty());
    expectEmptyCard();
    // The menu stays beside the buttons.
    dialogs.inputs.enqueue(QStringLiteral("9"));
    runMenu("addAction");
    EXPECT_EQ(listItems(), QStringList({"9"}));
}

TEST_F(ConcPage, ListShowsEveryRowThatFits)
{
    // All ten numbers the page accepts, the fullest list a user can make with it.
    for (int number = 2; number <= 11; ++number)
        writeConc(QString::number(number), kConc102);
    open();
    ASSERT_EQ(list()->count(), 10);
    // How many rows one column holds, taking the font's height as the height of a row. The font
    // decides it, so the test computes it.
    const int rows = list()->viewport()->height() / list()->fontMetrics().height();
    ASSERT_GE(rows, 4);
    const QRect first = list()->visualItemRect(list()->item(0));
    EXPECT_EQ(list()->visualItemRect(list()->item(rows - 1)).x(), first.x()); // the first column holds them all
    // The list fills a column from top to bottom and then begins the next: the item after the last
    // that fits stands further to the right.
    EXPECT_GT(list()->visualItemRect(list()->item(rows)).x(), first.x());
    for (int i = 0; i < list()->count(); ++i)
        EXPECT_TRUE(list()->viewport()->rect().contains(list()->visualItemRect(list()->item(i)))) << i;
    EXPECT_FALSE(list()->horizontalScrollBar()->isVisible());
}

TEST_F(ConcPage, ListScrollsWhenItsColumnsAreFull)
{
    // The prompt would refuse most of these numbers, but the list shows what is on the card: files
    // 100.dat to 139.dat.
    for (int number = 0; number < 40; ++number) // more than six columns of five rows
        writeConc(QString::number(number), kConc102);
    open();
    ASSERT_EQ(list()->count(), 40);
    EXPECT_TRUE(list()->horizontalScrollBar()->isVisible());
    // The last item can be scrolled fully into view, so a full list hides nothing for good.
    list()->scrollToItem(list()->item(39));
    EXPECT_TRUE(list()->viewport()->rect().contains(list()->visualItemRect(list()->item(39))));
}

TEST_F(ConcPage, CatalogueTreeShowsTwentyCharacterNamesWhole)
{
    const QString wide = QStringLiteral("ДИСПЕТЧЕРСКАЯ ЛИФТОВ"); // 20 capitals
    QString dvx = QStringLiteral("0-Двери\n");
    for (int k = 1; k <= 30; ++k) // enough elements for a scroll bar
        dvx += QStringLiteral("%1-%2\n").arg(k).arg(k == 1 ? wide : QStringLiteral("Дверь %1").arg(k));
    card.writeText(QStringLiteral("dvx.dat"), dvx + QStringLiteral("255-Резерв"));
    writeConc("2", kConc102);
    page = std::make_unique<ConcentratorPage>(card.card(), dialogs);
    page->cardOpened();
    page->show();
    showAgain();
    // Any sensor button reads dvx.dat into the tree; this one holds the reserve and so selects no
    // element.
    pressSensor(4);
    tree()->expandAll();
    QCoreApplication::processEvents(); // the view lays its items out
    const QModelIndex element = node(0, 0);
    ASSERT_EQ(element.data().toString(), wide);
    // The scroll bar takes width from the rows, so the check counts only while it is there.
    ASSERT_TRUE(tree()->verticalScrollBar()->isVisible());
    QStyleOptionViewItem option;
    // Gives the delegate the tree's own font and style. With the defaults its size hint could be
    // that of another text width.
    option.initFrom(tree());
    // A row narrower than the delegate asks for would show its name cut short.
    EXPECT_GE(tree()->visualRect(element).width(), tree()->itemDelegate()->sizeHint(option, element).width());
}

// What the user did, not what loading or looking does, makes an edit.
TEST_F(ConcPage, OnlyTheUsersChangesAreEdits)
{
    writeConc("2", kConc102);
    open();
    EXPECT_FALSE(page->hasUnsavedEdits());
    // Looking is no edit: pressing buttons, or assigning the element a button already holds,
    // leaves the settings equal to those loaded.
    pressPGS(1);
    clickTreeBackground(); // assigns the "Холл" of code 34 it was loaded with
    pressSensor(1);
    EXPECT_FALSE(page->hasUnsavedEdits());
    inversion()->click();
    EXPECT_TRUE(page->hasUnsavedEdits());
    inversion()->click(); // back as loaded
    EXPECT_FALSE(page->hasUnsavedEdits());
    child<QComboBox>("nameChoice")->setCurrentIndex(1);
    EXPECT_TRUE(page->hasUnsavedEdits());
    pressSave();
    EXPECT_FALSE(page->hasUnsavedEdits());
    // After a save there is nothing to ask about; the one message recorded is the save's own.
    EXPECT_TRUE(page->confirmLeave());
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
}

// Sensor 1 changed from "Дверь 1" to "Дверь 2": a save writes code 2 on its line.
const QStringList kConc102Edited = {"2", "1", "34", "255", "2", "2", "33", "34", "255",
                                    "0", "0", "1", "1", "0", "1", "1", "0", "0", "0"};
// Codes of no element and no name.
const QStringList kConc103 = QStringList(9, QStringLiteral("255")) + QStringList(10, QStringLiteral("0"));
// The question names the concentrator that holds the edits, not the one about to be opened.
const QString kUnsaved2 = QStringLiteral("Изменения концентратора 2 не сохранены. Сохранить?");

struct AnswerCase
{
    const char *name;
    // Whether sensor 1 is given another element before the action. Without it no question may
    // appear.
    bool edit;
    std::optional<Dialogs::Answer> answer; // none: nothing is asked
    bool saveFails;                        // the element chosen is not among the catalogue lines the page holds
    // Whether the action is carried out after the answer. It is not when the user cancels or when
    // the save asked for fails.
    bool goesOn;
    QStringList file102;                   // after the answer
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.name;
}

// "Нет" and "Да" both go on and differ in the file: the first leaves 102.dat as it was, the second
// writes the edit. A failed save behaves like a cancel, so the edits are not lost by moving on.
const AnswerCase kAnswerCases[] = {
    {"nothing changed", false, std::nullopt, false, true, kConc102},
    {"cancel", true, Dialogs::Answer::Cancel, false, false, kConc102},
    {"no", true, Dialogs::Answer::No, false, true, kConc102},
    {"yes", true, Dialogs::Answer::Yes, false, true, kConc102Edited},
    {"yes, the save fails", true, Dialogs::Answer::Yes, true, false, kConc102},
};

// ConcPage is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second fixture base.
class ConcPageAnswers : public ConcPage, public ::testing::WithParamInterface<AnswerCase>
{
protected:
    // Concentrators 2 and 3, the first shown and, with an edit, sensor 1 given another element.
    void openAndEdit()
    {
        writeConc("2", kConc102);
        writeConc("3", kConc103);
        open();
        if (GetParam().saveFails) // the catalogue changed on the card since the page was shown
            card.writeText(QStringLiteral("dvx.dat"), QStringLiteral("0-Двери\n1-Люк\n2-Щит\n255-Резерв"));
        if (GetParam().edit) {
            pressSensor(0);
            // The second element: "Дверь 2" in the usual catalogue, "Щит" in the rewritten one,
            // which the lines held since the page was shown do not have.
            clickNode(node(0, 1));
        }
        // Kept for comparison: after a cancel or a failed save the page must still show exactly
        // this.
        edited = captions(sensors());
        if (GetParam().answer)
            dialogs.yesNoCancelAnswers.enqueue(*GetParam().answer);
        dialogs.messageAnswers.enqueue(false); // "Сохранено": its answer is ignored
    }

    // The question, and what shows after it: the edits still, or what the answer led to.
    void expectAnswered(const QStringList &shownAfterwards)
    {
        const AnswerCase &c = GetParam();
        if (c.answer) {
            ASSERT_FALSE(dialogs.shown.isEmpty());
            EXPECT_EQ(dialogs.shown[0].text, kUnsaved2);
            EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Question);
        }
        // Leaves out the question, if there was one, so that the first entry is the outcome of the
        // save.
        QStringList messages = dialogs.texts().mid(c.answer ? 1 : 0);
        if (c.answer == Dialogs::Answer::Yes) {
            // value(0) gives an empty string when no message was recorded, so the check fails with
            // a readable difference instead of reading past the end.
            EXPECT_EQ(messages.value(0), c.saveFails ? QStringLiteral("Ошибка сохранения файла. Неверные настройки: Щит.")
                                                     : kSaved);
        }
        EXPECT_EQ(card.read(QStringLiteral("102.dat")), fileBytes(c.file102));
        EXPECT_EQ(captions(sensors()), c.goesOn ? shownAfterwards : edited);
        // Edits remain exactly when the action stopped. Going on leaves none, whether they were
        // saved, dropped or not there.
        EXPECT_EQ(page->hasUnsavedEdits(), !c.goesOn);
    }

    QStringList edited;
};

TEST_P(ConcPageAnswers, ChoosingAnotherConcentrator)
{
    openAndEdit();
    selectRow(1);
    // Lets queued work run before the list is looked at, because a refused change of row has to be
    // put back after the list's own handling of it.
    QCoreApplication::processEvents();
    expectAnswered(kAllReserveSensors); // concentrator 3 holds codes of no element
    const int row = GetParam().goesOn ? 1 : 0;
    EXPECT_EQ(list()->currentRow(), row);
    // The current row and the highlighted one are separate in Qt's list, so both have to agree.
    EXPECT_EQ(list()->selectedItems(), QList<QListWidgetItem *>{list()->item(row)});
}

TEST_P(ConcPageAnswers, ListOperation)
{
    openAndEdit();
    dialogs.inputs.enqueue(QStringLiteral("4"));
    child<QPushButton>("addButton")->click();
    expectAnswered(kAllReserveSensors); // the new concentrator 4
    // The question about the edits comes first: after a cancel or a failed save the number is not
    // asked for, and the queued "4" stays unused.
    EXPECT_EQ(dialogs.asked.size(), GetParam().goesOn ? 1 : 0);
    EXPECT_EQ(listItems(), GetParam().goesOn ? QStringList({"2", "3", "4"}) : QStringList({"2", "3"}));
}

// The window asks before leaving the tab or closing; "Нет" puts the concentrator back as loaded.
TEST_P(ConcPageAnswers, ConfirmLeave)
{
    openAndEdit();
    const bool goesOn = page->confirmLeave();
    EXPECT_EQ(goesOn, GetParam().goesOn);
    // "Нет" returns the captions to those of kConc102. After "Да" the edited ones stay, being what
    // was saved, and without an edit they equal the loaded ones anyway.
    const QStringList shownAfterwards = GetParam().answer == Dialogs::Answer::No
                                            ? QStringList({"Дверь 1", "Дверь 2\r\n(Инв.)", "Окно\r\n(2мин.)",
                                                           "Окно\r\n(Инв., 2мин.)", "Резерв"})
                                            : edited;
    expectAnswered(shownAfterwards);
    EXPECT_EQ(list()->currentRow(), 0);
}

// Each of the three tests above runs with each of the five answers.
INSTANTIATE_TEST_SUITE_P(Answers, ConcPageAnswers, ::testing::ValuesIn(kAnswerCases));

TEST_F(ConcPage, SelectionGoesBackAfterAMouseClickOrAKeyCancelled)
{
    writeConc("2", kConc102);
    writeConc("3", kConc103);
    open();
    pressPGS(0);
    pressReserve();
    const QStringList edited = captions(pgs());

    // No answer is queued for this click or for the key below, which the scripted dialogs treat as
    // a cancel.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(list()->selectedItems(), QList<QListWidgetItem *>{list()->item(0)});

    list()->setFocus();
    // The keyboard moves the current row by another way than the mouse, so the return is checked
    // for it as well.
    QTest::keyClick(list(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(list()->selectedItems(), QList<QListWidgetItem *>{list()->item(0)});
    // Each attempt asked exactly once: putting the selection back must not count as another change
    // and ask again.
    EXPECT_EQ(dialogs.texts(), QStringList({kUnsaved2, kUnsaved2}));
    EXPECT_EQ(captions(pgs()), edited);

    // With "Нет" the same key now gets through, which shows that the two returns left the list
    // working.
    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No);
    QTest::keyClick(list(), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(list()->selectedItems(), QList<QListWidgetItem *>{list()->item(1)});
}

// "Нет" lets an operation go on; cancelled, it leaves the edits where they were.
TEST_F(ConcPage, OperationCancelledAfterNoKeepsTheEdits)
{
    writeConc("2", kConc102);
    open();
    pressPGS(0);
    pressReserve();
    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No);
    runMenu("copyAction"); // its number prompt cancelled
    EXPECT_EQ(dialogs.texts(), QStringList{kUnsaved2});
    // The prompt did appear, so it was its cancelling, and not the question before it, that
    // stopped the copy.
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(captions(pgs()), QStringList({"Резерв", "Холл", "Резерв"}));
    // "Нет" alone discards nothing. The edits would be dropped only when another concentrator
    // takes the page, and none did.
    EXPECT_TRUE(page->hasUnsavedEdits());
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), fileBytes(kConc102));
}

} // namespace
