// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cp1251.h"
#include "screens/settings/buttongroup.h"
#include "screens/settings/cataloguetreemodel.h"
#include "screens/settings/concentratorpage.h"
#include "startedwindow.h"
#include "tempcard.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Edits not saved are never dropped without asking: leaving a tab that would
// reload them, and closing the window, ask the pages that hold them first.
namespace {

// "naimen.dat" holding these names, as the card holds it.
QByteArray namesFile(const QStringList &names)
{
    // The names are numbered from 1 between a fixed first entry and a fixed last one that follows
    // a blank line. Two names give "0-___", "1-Склад", "2-Котельная", an empty line, then
    // "255-Удалить", each ended by CR LF and the whole encoded as CP1251.
    QString text = QStringLiteral("0-___\r\n");
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("%1-%2\r\n").arg(i + 1).arg(names[i]);
    return Cp1251::encode(text + QStringLiteral("\r\n255-Удалить\r\n"));
}

// The two names stand out of alphabetical order on purpose: with "Баня" added, a save that sorts
// gives other bytes than one that keeps the order, so the two constants below can tell them apart.
const QByteArray kNames = namesFile({QStringLiteral("Склад"), QStringLiteral("Котельная")});
// Saved with "Баня" added: in the user's order while concentrators are configured, sorted without.
const QByteArray kNamesAdded = namesFile({QStringLiteral("Склад"), QStringLiteral("Котельная"), QStringLiteral("Баня")});
const QByteArray kNamesAddedSorted =
    namesFile({QStringLiteral("Баня"), QStringLiteral("Котельная"), QStringLiteral("Склад")});
// Only the first line, the sensitivity, differs between the two: editGeneral() turns 3 into 4 and
// the second line has to come through the save unchanged.
const QByteArray kGlobal = "3\r\n1\r\n";
const QByteArray kGlobalEdited = "4\r\n1\r\n";

// Concentrator 2: name 1, PGS "Пост", "Вахта", Резерв, sensor 1 "Шкаф"; and with PGS 1 made Резерв.
QByteArray conc102(const char *pgs1)
{
    // Nineteen lines in all: the name, three PGS numbers, five sensor numbers of which the first
    // is 1, and ten zeros. The numbers 1 and 2 refer to entries that writeCard() puts in "ggs.dat"
    // and "dvx.dat", so those files and this one must change together.
    QByteArray bytes = QByteArray("1\r\n") + pgs1 + "\r\n2\r\n255\r\n1\r\n";
    for (int k = 0; k < 4; ++k)
        bytes += "255\r\n";
    for (int k = 0; k < 10; ++k)
        bytes += "0\r\n";
    return bytes;
}
// The pair differs in its second line alone, 1 against 255, which is what pressing the reserve
// button for the first PGS has to write.
const QByteArray kConc = conc102("1");
const QByteArray kConcEdited = conc102("255");

const QString kConcQuestion = QStringLiteral("Изменения концентратора 2 не сохранены. Сохранить?");
const QString kGeneralQuestion = QStringLiteral("Общие настройки не сохранены. Сохранить?");
const QString kNamesQuestion = QStringLiteral("Изменения в файле «naimen.dat» не сохранены. Сохранить?");

// A test calls start() first, then makes its edits, then queues answers or pulls the card, and
// only then leaves or closes. The scripted dialogs hand out the queued answers and record what was
// shown, which asked() and errors() read back.
class UnsavedEdits : public ::testing::Test
{
protected:
    // Whether "102.dat" exists decides how the names are saved: with a concentrator configured
    // they keep the user's order, without one they are sorted. Tests choose the flag to match the
    // bytes they expect.
    void writeCard(bool concentrators)
    {
        card.write(QStringLiteral("naimen.dat"), kNames);
        card.writeText(QStringLiteral("ggs.dat"), QStringLiteral("0-Охрана\n1-Пост\n2-Вахта\n255-Резерв"));
        card.writeText(QStringLiteral("dvx.dat"), QStringLiteral("0-Шкафы\n1-Шкаф\n255-Резерв"));
        card.write(QStringLiteral("pb.dat"), kGlobal);
        if (concentrators)
            card.write(QStringLiteral("102.dat"), kConc);
    }
    // The card is written before the window is made, so the program starts on complete files.
    // Messages of the start are cleared at the end, so later checks count only what the test
    // itself provokes.
    void start(bool concentrators)
    {
        writeCard(concentrators);
        form = std::make_unique<MainWindow>(dialogs);
        startUp(*form, dialogs, card.path(QStringLiteral("naimen.dat")));
        ASSERT_TRUE(form->isVisible());
        dialogs.shown.clear();
    }

    QTabWidget *tabs(const char *name) const { return form->findChild<QTabWidget *>(QLatin1String(name)); }
    template <typename Control>
    Control *inTab(const char *tab, const char *name) const
    {
        // The control is looked up inside its own tab, so its name has to be unique only there.
        // The tab must exist, as the result of the first search is used at once.
        return form->findChild<QWidget *>(QLatin1String(tab))->findChild<Control *>(QLatin1String(name));
    }
    CatalogueTreeModel *catalogue() const
    {
        // The model is taken from the view on every call and not kept, so a check sees whatever
        // the view shows at that moment, also after another kind was chosen.
        return qobject_cast<CatalogueTreeModel *>(inTab<QTreeView>("catalogueTab", "catalogueTree")->model());
    }
    QStringList pgsCaptions() const
    {
        const auto *group = inTab<ButtonGroup>("concentratorsTab", "pgsButtons");
        return {group->caption(0), group->caption(1), group->caption(2)};
    }

    // The edits of each page, made as the user makes them.
    void editConcentrator()
    {
        // Needs a card written with concentrators. The click on the first PGS button selects what
        // the reserve button then changes; the captions go from "Пост", "Вахта", "Резерв" to
        // "Резерв", "Вахта", "Резерв", matching kConcEdited.
        tabs("settingsTabs")->setCurrentIndex(kConcentratorsTab);
        inTab<ButtonGroup>("concentratorsTab", "pgsButtons")->button(0)->click();
        inTab<QPushButton>("concentratorsTab", "reserveButton")->click();
        ASSERT_EQ(pgsCaptions(), QStringList({"Резерв", "Вахта", "Резерв"}));
    }
    void editGeneral()
    {
        tabs("settingsTabs")->setCurrentIndex(kGeneralTab);
        inTab<QComboBox>("generalSettingsTab", "sensitivityChoice")->setCurrentIndex(2); // "4"
    }
    void chooseKind(CatalogueKind kind) { pickCatalogueKind(*form, kind); }
    void showNames()
    {
        tabs("settingsTabs")->setCurrentIndex(kServiceFilesTab);
        chooseKind(CatalogueKind::Names);
    }
    void editNames()
    {
        // The name is queued before the key is pressed, since Insert asks for it while the key is
        // being handled. The count going from 2 to 3 proves that "Баня" came in as a group of its
        // own.
        showNames();
        dialogs.inputs.enqueue(QStringLiteral("Баня"));
        inTab<QTreeView>("catalogueTab", "catalogueTree")->clearSelection();
        QTest::keyClick(inTab<QTreeView>("catalogueTab", "catalogueTree"), Qt::Key_Insert);
        ASSERT_EQ(catalogue()->tree().groupCount(), 3);
    }

    // The texts of the questions and errors shown, without warnings and notices.
    QStringList asked() const { return shownWith(Dialogs::Icon::Question); }
    QStringList errors() const { return shownWith(Dialogs::Icon::Error); }
    QStringList shownWith(Dialogs::Icon icon) const
    {
        QStringList texts;
        for (const auto &shown : dialogs.shown) {
            if (shown.icon == icon)
                texts << shown.text;
        }
        return texts;
    }
    // Answers are taken from a queue, so they must be given in the order in which the questions
    // will come.
    void answer(std::initializer_list<Dialogs::Answer> answers)
    {
        for (Dialogs::Answer a : answers)
            dialogs.yesNoCancelAnswers.enqueue(a);
    }
    void pullCard() { ASSERT_TRUE(QDir(card.dir()).removeRecursively()); }

    // The window is held by pointer because it may be made only after start() has written the
    // card. Declared last, it is destroyed first, before the dialogs and the card folder it works
    // with.
    TempCard card;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
};

using Answer = Dialogs::Answer;

// How one question is answered, and what the page shows and the card holds after.
struct LeaveCase
{
    const char *name;
    bool edit;
    // Empty when no question is expected. An empty optional equals no answer, so comparing it with
    // Answer::Yes is false and such a case counts as not saved.
    std::optional<Answer> answer;
    bool saveFails; // the card pulled before the answer
    // Whether the tab change or the closing goes through. It does not after Cancel, nor after a
    // Yes whose save failed.
    bool leaves;

    // Edits stay visible if the user was held back or if they were saved. "cancel" and both "yes"
    // cases give true; "no" leaves without saving and gives false, as does "nothing changed".
    bool keepsEdits() const { return edit && (!leaves || answer == Answer::Yes); }
};

// GoogleTest finds this by argument type and prints the case's name in its messages in place of
// the raw bytes of the struct.
void PrintTo(const LeaveCase &c, std::ostream *os)
{
    *os << c.name;
}

const LeaveCase kLeaveCases[] = {
    {"nothing changed", false, std::nullopt, false, true},
    {"cancel", true, Answer::Cancel, false, false},
    {"no", true, Answer::No, false, true},
    {"yes", true, Answer::Yes, false, true},
    {"yes, the save fails", true, Answer::Yes, true, false},
};

class OneQuestion : public UnsavedEdits, public ::testing::WithParamInterface<LeaveCase>
{
protected:
    // The question (when there are edits), then the files, checked byte for byte
    // unless the card is gone.
    void expectAnswered(const QString &question, const QString &file, const QByteArray &before,
                        const QByteArray &saved)
    {
        // Without edits no question at all may appear. A failed save must give exactly one error;
        // its file is not compared, as the folder is gone by then.
        const LeaveCase &c = GetParam();
        EXPECT_EQ(asked(), c.edit ? QStringList{question} : QStringList());
        EXPECT_EQ(errors().size(), c.saveFails ? 1 : 0) << errors().join(u'|').toStdString();
        if (!c.saveFails) {
            EXPECT_EQ(card.read(file), c.answer == Answer::Yes ? saved : before);
        }
    }
    // Concentrator 2 shown, or the names catalogue; edited when the case says
    // so, the answer queued, the card pulled for a save that fails.
    void showConcentrator()
    {
        // prepare() has to come last: the edits need the card still in place, and whatever opening
        // the tab showed must be cleared before the questions are counted.
        start(true);
        if (GetParam().edit)
            editConcentrator();
        else
            tabs("settingsTabs")->setCurrentIndex(kConcentratorsTab);
        prepare();
    }
    void showNamesCatalogue(bool concentrators)
    {
        start(concentrators);
        if (GetParam().edit)
            editNames();
        else
            showNames();
        prepare();
    }
    void prepare()
    {
        if (GetParam().saveFails)
            pullCard();
        if (GetParam().answer)
            answer({*GetParam().answer});
        dialogs.shown.clear();
    }
};

TEST_P(OneQuestion, LeavingConcentratorsForTheGeneralSettings)
{
    showConcentrator();
    tabs("settingsTabs")->setCurrentIndex(kGeneralTab);
    expectAnswered(kConcQuestion, QStringLiteral("102.dat"), kConc, kConcEdited);
    EXPECT_EQ(tabs("settingsTabs")->currentIndex(), GetParam().leaves ? kGeneralTab : kConcentratorsTab);
    // After "no" the page is back to what the card holds, so the first caption is "Пост" again.
    EXPECT_EQ(pgsCaptions().first(), GetParam().keepsEdits() ? QStringLiteral("Резерв") : QStringLiteral("Пост"));
}

TEST_P(OneQuestion, LeavingSettingsWithConcentratorsShown)
{
    showConcentrator();
    tabs("topTabs")->setCurrentIndex(kEventsTab);
    expectAnswered(kConcQuestion, QStringLiteral("102.dat"), kConc, kConcEdited);
    EXPECT_EQ(tabs("topTabs")->currentIndex(), GetParam().leaves ? kEventsTab : kSettingsTab);
    // The inner tab stays the same in every case; only the outer one moves or is held back.
    EXPECT_EQ(tabs("settingsTabs")->currentIndex(), kConcentratorsTab);
}

TEST_P(OneQuestion, LeavingSettingsWithTheCatalogueEdited)
{
    showNamesCatalogue(false); // saves sort
    tabs("topTabs")->setCurrentIndex(kEventsTab);
    expectAnswered(kNamesQuestion, QStringLiteral("naimen.dat"), kNames, kNamesAddedSorted);
    EXPECT_EQ(tabs("topTabs")->currentIndex(), GetParam().leaves ? kEventsTab : kSettingsTab);
    EXPECT_EQ(catalogue()->tree().groupCount(), GetParam().keepsEdits() ? 3 : 2);
    if (!GetParam().leaves)
        return;
    dialogs.shown.clear();
    tabs("topTabs")->setCurrentIndex(kSettingsTab); // reloaded, and nothing more to ask
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(catalogue()->tree().groupCount(), GetParam().answer == Answer::Yes ? 3 : 2);
}

TEST_P(OneQuestion, ChoosingAnotherKind)
{
    showNamesCatalogue(false);
    chooseKind(CatalogueKind::Pgs);
    auto *kind = inTab<QComboBox>("catalogueTab", "catalogueKindChoice");
    expectAnswered(kNamesQuestion, QStringLiteral("naimen.dat"), kNames, kNamesAddedSorted);
    EXPECT_EQ(kind->currentText(), GetParam().leaves ? QStringLiteral("ПГС") : QStringLiteral("Названия"));
    // The first group of the newly loaded kind comes from the line "0-Охрана" of "ggs.dat", so
    // seeing it proves that the tree was reloaded and not just the choice changed.
    if (GetParam().leaves)
        EXPECT_EQ(catalogue()->tree().text(NodeRef{0, NodeRef::kGroup}), QStringLiteral("Охрана"));
    else
        EXPECT_EQ(catalogue()->tree().groupCount(), 3); // a failed save has sorted them, as "Сохранить" does
}

TEST_P(OneQuestion, ClosingWithAConcentratorEdited)
{
    showConcentrator();
    // QWidget::close() returns false when the window refuses to close. The window object outlives
    // a successful close, so its pages can still be read below.
    EXPECT_EQ(form->close(), GetParam().leaves);
    expectAnswered(kConcQuestion, QStringLiteral("102.dat"), kConc, kConcEdited);
    EXPECT_EQ(pgsCaptions().first(), GetParam().keepsEdits() ? QStringLiteral("Резерв") : QStringLiteral("Пост"));
}

TEST_P(OneQuestion, ClosingWithTheGeneralSettingsEdited)
{
    start(true);
    if (GetParam().edit)
        editGeneral();
    prepare();
    EXPECT_EQ(form->close(), GetParam().leaves);
    expectAnswered(kGeneralQuestion, QStringLiteral("pb.dat"), kGlobal, kGlobalEdited);
    EXPECT_EQ(inTab<QComboBox>("generalSettingsTab", "sensitivityChoice")->currentText(),
              GetParam().keepsEdits() ? QStringLiteral("4") : QStringLiteral("3"));
}

TEST_P(OneQuestion, ClosingWithTheCatalogueEdited)
{
    showNamesCatalogue(true); // saves keep the user's order
    EXPECT_EQ(form->close(), GetParam().leaves);
    expectAnswered(kNamesQuestion, QStringLiteral("naimen.dat"), kNames, kNamesAdded);
    EXPECT_EQ(catalogue()->tree().groupCount(), GetParam().keepsEdits() ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, OneQuestion, ::testing::ValuesIn(kLeaveCases));

// Leaving "Общие настройки" or "Служебные файлы" drops nothing, so asks nothing.
TEST_F(UnsavedEdits, TabsThatKeepTheirEditsAskNothing)
{
    start(true);
    editNames();
    editGeneral(); // leaves "Служебные файлы" for "Общие настройки"
    tabs("settingsTabs")->setCurrentIndex(kServiceFilesTab);
    // Only questions are looked for, since other messages may appear while the tabs change.
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(catalogue()->tree().groupCount(), 3);
    EXPECT_EQ(inTab<QComboBox>("generalSettingsTab", "sensitivityChoice")->currentText(), QStringLiteral("4"));
}

struct CloseCase
{
    const char *name;
    QList<Answer> answers;
    bool saveFails;
    bool closes;
    // The questions expected, in order. After Cancel or a failed save no further page is asked, so
    // the list may be shorter than the number of edited pages.
    QStringList questions;
    QByteArray conc, global, names; // empty when the card is gone
};

void PrintTo(const CloseCase &c, std::ostream *os)
{
    *os << c.name;
}

// Pages are settled one by one, and a later Cancel does not undo an earlier save: in "yes, no,
// then cancel" the window stays open, yet "102.dat" already holds the edited bytes while the other
// two files are as before.
const CloseCase kCloseCases[] = {
    {"no to all", {Answer::No, Answer::No, Answer::No}, false, true,
     {kConcQuestion, kGeneralQuestion, kNamesQuestion}, kConc, kGlobal, kNames},
    {"yes to all", {Answer::Yes, Answer::Yes, Answer::Yes}, false, true,
     {kConcQuestion, kGeneralQuestion, kNamesQuestion}, kConcEdited, kGlobalEdited, kNamesAdded},
    {"cancel at once", {Answer::Cancel}, false, false, {kConcQuestion}, kConc, kGlobal, kNames},
    {"yes, no, then cancel", {Answer::Yes, Answer::No, Answer::Cancel}, false, false,
     {kConcQuestion, kGeneralQuestion, kNamesQuestion}, kConcEdited, kGlobal, kNames},
    {"yes, the save fails", {Answer::Yes}, true, false, {kConcQuestion}, {}, {}, {}},
};

class Closing : public UnsavedEdits, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(Closing, AsksEveryPageWithEditsInTheOrderOfTheTabs)
{
    const CloseCase &c = GetParam();
    start(true);
    // The edits are made in the reverse of the order in which the questions must come, so that
    // order cannot come from the order of editing. The concentrator has to be last anyway, as
    // leaving its tab with edits would ask at once.
    editNames();
    editGeneral();
    editConcentrator();
    if (c.saveFails)
        pullCard();
    for (Answer a : c.answers)
        answer({a});
    dialogs.shown.clear();

    EXPECT_EQ(form->close(), c.closes);
    EXPECT_EQ(form->isVisible(), !c.closes);
    EXPECT_EQ(asked(), c.questions);
    EXPECT_EQ(errors().size(), c.saveFails ? 1 : 0);
    if (!c.saveFails) {
        EXPECT_EQ(card.read(QStringLiteral("102.dat")), c.conc);
        EXPECT_EQ(card.read(QStringLiteral("pb.dat")), c.global);
        EXPECT_EQ(card.read(QStringLiteral("naimen.dat")), c.names);
    }
    if (!c.closes) { // the user stays where he was, edits and all
        EXPECT_EQ(tabs("settingsTabs")->currentIndex(), kConcentratorsTab);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, Closing, ::testing::ValuesIn(kCloseCases));

TEST_F(UnsavedEdits, ClosingWithNothingChangedAsksNothing)
{
    start(true);
    tabs("settingsTabs")->setCurrentIndex(kConcentratorsTab);
    // Whatever opening the tab showed is dropped here, because the check after closing allows no
    // message of any kind, not just no question.
    dialogs.shown.clear();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), kConc);
}

} // namespace
