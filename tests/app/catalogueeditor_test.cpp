// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingstabstest.h"

#include "card/card.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using CatalogueEditorTest = SettingsTabsTest;

const QString kNamesHint = QStringLiteral("Названия - max 20 символов");
const QString kElementsHint = QStringLiteral("Число элементов в группе - max 31");
const QString kNaWav = QStringLiteral("Для первой группы при вызове воспроизводится файл NA.WAV (\"Начальник\")");
const QString kVyWav = QStringLiteral("Для остальных групп при вызове воспроизводится файл VY.WAV (\"Вызов\")");

// The question shown when sorting would put another group first; the argument is the name of the
// group that would take that place.
QString firstGroupQuestion(const QString &group)
{
    return QStringLiteral("После сортировки первой станет группа «%1». Для первой группы при вызове "
                          "воспроизводится файл NA.WAV (\"Начальник\"). Сохранить?")
        .arg(group);
}

} // namespace

// Walks through the kinds in one window and ends on the one it began with, so that hints or menu
// states left over from another kind would show.
TEST_F(CatalogueEditorTest, KindChangesWithoutConcentratorsSetHintsMenusAndCatalogue)
{
    start();
    ASSERT_TRUE(startMessages.isEmpty());
    EXPECT_EQ(control<QComboBox>("sensitivityChoice")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(control<QComboBox>("returnToNormalChoice")->currentText(), QStringLiteral("Нет"));

    struct Case
    {
        CatalogueKind kind;
        QStringList hints;
        QList<bool> menu;
        // One string for each group: its name, a colon and its elements joined by commas. A group
        // without elements has no colon.
        QStringList outline;
    };
    const Case cases[] = {
        {CatalogueKind::Names, {kNamesHint, QStringLiteral("Сортивка - после сохранения")}, {true, false, true},
         {QStringLiteral("Склад"), QStringLiteral("Котельная")}},
        {CatalogueKind::Discrete,
         {QStringLiteral("Удаление групп запрещено. Порядок групп - не изменяем"), kElementsHint, kNamesHint,
          QStringLiteral("Сортивка элементов - после сохранения")},
         {false, true, true},
         {QStringLiteral("Шкафы:Шкаф 2,Шкаф 1"), QStringLiteral("Двери:Дверь")}},
        {CatalogueKind::Pgs,
         {QStringLiteral("Число групп - max 8."), kElementsHint, kNamesHint,
          QStringLiteral("Сортивка групп и элементов - после сохранения"), kNaWav, kVyWav},
         {true, true, true},
         {QStringLiteral("Охрана:Пост 2,Пост 1"), QStringLiteral("Диспетчер:Лифт")}},
        {CatalogueKind::Names, {kNamesHint, QStringLiteral("Сортивка - после сохранения")}, {true, false, true},
         {QStringLiteral("Склад"), QStringLiteral("Котельная")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        chooseKind(c.kind);
        EXPECT_EQ(hints(), c.hints);
        EXPECT_EQ(menuStates(), c.menu);
        EXPECT_EQ(outline(), c.outline);
    }
    // Nothing was edited, so changing the kind must not ask about saving.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CatalogueEditorTest, ConfiguredConcentratorsWarnForbidDeletingAndKeepTheOrder)
{
    // Nineteen lines of zero are enough for the card to count as having a configured concentrator.
    card.writeText(QStringLiteral("102.dat"), QString(QStringLiteral("0\n")).repeated(19));
    start();
    const QString warning = QStringLiteral(
        "Обнаржены настроенные концентраторы.\r\n"
        "Удаление элементов из шаблонов запрещено!\r\n"
        "Разрещено добавление или изменение наименований.\r\n"
        "Изменение используемого наименования шаблона отразится во всех концентраторах.");
    ASSERT_EQ(startMessages, QStringList{warning});
    // The startup warning is dropped, so that the next check sees only the one raised by choosing
    // the kind.
    dialogs.shown.clear();
    chooseKind(CatalogueKind::Pgs);
    ASSERT_EQ(dialogs.texts(), QStringList{warning});
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    // Compared with the test above, the third flag is the one that configured concentrators turn
    // off. The hints about sorting go as well.
    EXPECT_EQ(menuStates(), (QList<bool>{true, true, false}));
    EXPECT_EQ(hints(), (QStringList{QStringLiteral("Число групп - max 8."), kElementsHint, kNamesHint, kNaWav, kVyWav}));

    // Delete must leave \"Пост 1\" alone. Insert then adds \"Ворота\" behind it, and the second
    // group is renamed, which is still allowed.
    select(NodeRef{0, 1});
    press(Qt::Key_Delete);
    dialogs.inputs.enqueue(QStringLiteral("Ворота"));
    press(Qt::Key_Insert);
    model->setData(model->indexFor(NodeRef{1, NodeRef::kGroup}), QStringLiteral("Вахта"));
    dialogs.shown.clear();
    click("saveCatalogueButton");

    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    // Nothing is sorted: \"Пост 2\" stays before \"Пост 1\" and \"Вахта\" after \"Охрана\",
    // although sorting would reverse both. Concentrators already set up therefore keep the numbers
    // they use.
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Охрана:Пост 2,Пост 1,Ворота"),
                                                              QStringLiteral("Вахта:Лифт")})));

    chooseKind(CatalogueKind::Names);
    EXPECT_EQ(menuStates(), (QList<bool>{true, false, false}));
    EXPECT_EQ(hints(), QStringList{kNamesHint});
}

TEST_F(CatalogueEditorTest, InsertAddsByTheSelectedNodeAndKind)
{
    start();
    // Nothing selected: a group in "ПГС", a name in "Названия", nothing in "Дискретные сигналы".
    dialogs.inputs.enqueue(QStringLiteral("Вахта"));
    // The page starts on \"ПГС\", so with no selection the key asks for a group.
    press(Qt::Key_Insert);
    EXPECT_EQ(outline().last(), QStringLiteral("Вахта"));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].caption, QStringLiteral("Новая группа"));
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("Имя"));
    EXPECT_EQ(dialogs.asked[0].preset, QString());

    // An element selected: the new element goes to the end of its group.
    select(NodeRef{0, 0});
    dialogs.inputs.enqueue(QStringLiteral("Пост 3"));
    press(Qt::Key_Insert);
    EXPECT_EQ(outline().first(), QStringLiteral("Охрана:Пост 2,Пост 1,Пост 3"));
    EXPECT_EQ(dialogs.asked.last().caption, QStringLiteral("Новый элемент "));

    // A group selected, through the menu: appended to it, and the group opens.
    select(NodeRef{2, NodeRef::kGroup});
    // An empty answer is still an answer: it adds an element without a name, hence the colon with
    // nothing after it below.
    dialogs.inputs.enqueue(QString());
    control<QAction>("addChildAction")->trigger();
    EXPECT_EQ(outline().last(), QStringLiteral("Вахта:"));
    EXPECT_TRUE(catalogueTree->isExpanded(model->indexFor(NodeRef{2, NodeRef::kGroup})));

    // Cancelled prompt adds nothing.
    press(Qt::Key_Insert);
    // With no answer queued the prompt counts as cancelled. The count is 3 groups plus 3, 1 and 1
    // elements, the nameless one included, which makes 8.
    EXPECT_EQ(model->tree().count(), 8);

    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No); // the additions to "ПГС" are dropped
    chooseKind(CatalogueKind::Discrete);
    // For discrete signals the key must not even open the prompt, with no selection or with a
    // group selected, so the number of prompts has to stay the same.
    const int asked = dialogs.asked.size();
    press(Qt::Key_Insert);
    select(NodeRef{0, NodeRef::kGroup});
    press(Qt::Key_Insert);
    EXPECT_EQ(dialogs.asked.size(), asked);

    chooseKind(CatalogueKind::Names);
    dialogs.inputs.enqueue(QStringLiteral("Баня"));
    press(Qt::Key_Insert);
    // Names form a flat list, so the new one goes to the end as a top-level node.
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Склад"), QStringLiteral("Котельная"), QStringLiteral("Баня")}));
}

TEST_F(CatalogueEditorTest, DeleteRemovesTheSelectedNodeExceptDiscreteGroupsWithElements)
{
    // One group with an element and one without, since only the latter may be deleted.
    card.writeText(kDiscrete, catalogueText({QStringLiteral("Шкафы:Шкаф"), QStringLiteral("Пустая")}));
    start();
    press(Qt::Key_Delete); // nothing selected
    // Two groups with two elements and one element: 2 + 2 + 1 = 5 nodes, none of them lost.
    EXPECT_EQ(model->tree().count(), 5);
    select(NodeRef{0, 1});
    press(Qt::Key_Delete);
    EXPECT_EQ(outline().first(), QStringLiteral("Охрана:Пост 2"));
    // In \"ПГС\" a group may be deleted together with the elements it still has.
    select(NodeRef{0, NodeRef::kGroup});
    control<QAction>("deleteNodeAction")->trigger();
    EXPECT_EQ(outline(), QStringList{QStringLiteral("Диспетчер:Лифт")});

    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No); // the deletions from "ПГС" are dropped
    chooseKind(CatalogueKind::Discrete);
    dialogs.shown.clear();
    select(NodeRef{0, NodeRef::kGroup});
    press(Qt::Key_Delete);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Удаление группы запрещено")});
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    // The empty group goes without a message, unlike the one before it.
    select(NodeRef{1, NodeRef::kGroup});
    press(Qt::Key_Delete);
    EXPECT_EQ(outline(), QStringList{QStringLiteral("Шкафы:Шкаф")});
    // The deletions made in \"ПГС\" were refused at the save question, so the file still holds
    // both groups whole.
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Охрана:Пост 2,Пост 1"),
                                                              QStringLiteral("Диспетчер:Лифт")})));
}

// Limits are checked before the prompt, so a refused insert asks for no name. Codes run 32 to a
// group: a ninth group would begin at 8 * 32 = 256, one past what a byte holds.
TEST_F(CatalogueEditorTest, LimitsFollowWhatTheCatalogueFileHolds)
{
    // Eight groups, the last without elements: a ninth would be read back into group 0.
    QStringList groups;
    for (int g = 0; g < 7; ++g)
        groups << QStringLiteral("Группа %1:Элемент").arg(g);
    groups << QStringLiteral("Пустая");
    QStringList full;
    for (int k = 0; k < 31; ++k)
        full << QStringLiteral("Э%1").arg(k, 2, 10, QLatin1Char('0'));
    // The first group is replaced by one with 31 elements, \"Э00\" to \"Э30\", so a single card
    // tests both limits.
    groups[0] = QStringLiteral("Полная:") + full.join(u',');
    card.writeText(kPgs, catalogueText(groups));
    QStringList names;
    for (int n = 0; n < 9; ++n)
        names << QStringLiteral("Имя %1").arg(n);
    // Nine names already exceed the limit of eight groups, and a tenth must still be accepted: the
    // limit does not apply to this kind.
    card.writeText(kNames, nameCatalogue(names));
    start();

    press(Qt::Key_Insert);
    // The last element of the full group is selected, so the key means one more element there and
    // not a ninth group.
    select(NodeRef{0, 30});
    press(Qt::Key_Insert);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Число групп не более 8"),
                                            QStringLiteral("Число элементов в группе не более 31")}));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(model->tree().groupCount(), 8);
    EXPECT_EQ(model->tree().elementCount(0), 31);

    chooseKind(CatalogueKind::Names);
    dialogs.inputs.enqueue(QStringLiteral("Имя 9"));
    press(Qt::Key_Insert);
    EXPECT_EQ(model->tree().groupCount(), 10);
}

// The eighth group's 31st code would be 255, the closing line's.
TEST_F(CatalogueEditorTest, EighthGroupHoldsThirtyElementsTheOthersThirtyOne)
{
    // Thirty elements fill the eighth group, whose codes run from 7 * 32 + 1 = 225 to 254.
    QStringList thirty;
    for (int k = 0; k < 30; ++k)
        thirty << QStringLiteral("Э%1").arg(k, 2, 10, QLatin1Char('0'));
    QStringList groups;
    for (int g = 1; g <= 8; ++g) // already in sorted order: no group becomes first
        groups << QStringLiteral("Г%1:").arg(g) + thirty.join(u',');
    card.writeText(kPgs, catalogueText(groups));
    card.writeText(kDiscrete, catalogueText(groups));
    start();
    for (CatalogueKind kind : {CatalogueKind::Pgs, CatalogueKind::Discrete}) {
        SCOPED_TRACE(int(kind));
        chooseKind(kind);
        dialogs.shown.clear();
        dialogs.asked.clear();
        // Both ways of adding are tried, the key with an element selected and the menu action with
        // the group selected; each must give the same refusal.
        select(NodeRef{7, 3});
        press(Qt::Key_Insert);
        select(NodeRef{7, NodeRef::kGroup});
        control<QAction>("addChildAction")->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Число элементов в группе не более 30")));
        EXPECT_TRUE(dialogs.asked.isEmpty());

        // The seventh group also holds thirty but may take one more, with the code 6 * 32 + 31 =
        // 223.
        dialogs.inputs.enqueue(QStringLiteral("Э30"));
        select(NodeRef{6, 0});
        press(Qt::Key_Insert);
        ASSERT_EQ(model->tree().elementCount(6), 31);
        dialogs.shown.clear();
        click("saveCatalogueButton");
        EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
        // \"Э30\" sorts after \"Э29\", so sorting on save leaves it last and only this group's
        // line changes.
        QStringList saved = groups;
        saved[6] += QStringLiteral(",Э30");
        EXPECT_EQ(card.read(kind == CatalogueKind::Pgs ? kPgs : kDiscrete), cardBytes(catalogueText(saved)));
    }
}

TEST_F(CatalogueEditorTest, InPlaceEditorTakesTwentyCharacters)
{
    start();
    const QModelIndex group = model->indexFor(NodeRef{1, NodeRef::kGroup});
    catalogueTree->setCurrentIndex(group);
    // The tree makes its line edit as a child of the viewport, so it can be found only after
    // edit() has opened it.
    catalogueTree->edit(group);
    auto *editor = catalogueTree->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Twenty-six characters are sent and the editor must stop at twenty. The events carry the text
    // itself, as the key code plays no part in what is typed.
    for (const QChar c : QStringLiteral("Центральный тепловой пункт")) { // typed: one key a character
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &key);
    }
    EXPECT_EQ(editor->text(), QStringLiteral("Центральный тепловой"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle(); // the view takes the text queued
    EXPECT_EQ(outline().last(), QStringLiteral("Центральный тепловой:Лифт"));
    click("saveCatalogueButton");
    // The save also sorts the elements. \"Охрана\" stays the first group, so no question gets in
    // the way.
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Охрана:Пост 1,Пост 2"),
                                                              QStringLiteral("Центральный тепловой:Лифт")})));
}

// The first group has its own call recording, so a sort that changes which group is first needs
// consent. Three paths are followed: the save button, the save offered on changing the kind, and
// saves that leave the first group in place.
TEST_F(CatalogueEditorTest, SortThatChangesTheFirstPgsGroupAsksFirst)
{
    start();
    const QByteArray before = card.read(kPgs);
    // No answer is queued, which the scripted dialogs treat as Cancel.
    click("saveCatalogueButton"); // "Диспетчер" would go first: cancelled
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, firstGroupQuestion(QStringLiteral("Диспетчер")));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::OkCancel);
    // Cancelling must leave both the file and the tree's order as they were, not a tree sorted but
    // unsaved.
    EXPECT_EQ(card.read(kPgs), before);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Охрана:Пост 2,Пост 1"), QStringLiteral("Диспетчер:Лифт")}));
    EXPECT_FALSE(model->isSorted());

    // "Да" to saving before another kind goes through the same question: cancelled, nothing moves.
    model->setData(model->indexFor(NodeRef{0, 0}), QStringLiteral("Пост 3"));
    dialogs.shown.clear();
    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::Yes);
    chooseKind(CatalogueKind::Discrete);
    // The two questions come in this order: first whether to save, then whether the new first
    // group is acceptable. Cancelling the second also cancels the change of kind.
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Изменения в файле «ggs.dat» не сохранены. Сохранить?"),
                                            firstGroupQuestion(QStringLiteral("Диспетчер"))}));
    EXPECT_EQ(control<QComboBox>("catalogueKindChoice")->currentText(), QStringLiteral("ПГС"));
    EXPECT_EQ(card.read(kPgs), before);

    // A sort that keeps the first group first, or a save that does not sort, asks nothing.
    model->setData(model->indexFor(NodeRef{1, NodeRef::kGroup}), QStringLiteral("Пульт"));
    dialogs.shown.clear();
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Охрана:Пост 1,Пост 3"),
                                                              QStringLiteral("Пульт:Лифт")})));
    chooseKind(CatalogueKind::Discrete);
    // \"Арки\" would come first if these groups were sorted; the absence of a question shows that
    // they are not.
    model->setData(model->indexFor(NodeRef{1, NodeRef::kGroup}), QStringLiteral("Арки"));
    dialogs.shown.clear();
    click("saveCatalogueButton"); // discrete-signal groups keep their order
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
}

TEST_F(CatalogueEditorTest, WithConcentratorsTheFirstPgsGroupIsNotAskedAbout)
{
    card.writeText(QStringLiteral("102.dat"), QString(QStringLiteral("0\n")).repeated(19));
    start();
    // \"Диспетчер\" would overtake \"Пульт\" in a sort, but with a concentrator configured there
    // is no sort and so nothing to ask.
    model->setData(model->indexFor(NodeRef{0, NodeRef::kGroup}), QStringLiteral("Пульт"));
    dialogs.shown.clear();
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Пульт:Пост 2,Пост 1"),
                                                              QStringLiteral("Диспетчер:Лифт")})));
}

TEST_F(CatalogueEditorTest, SavingWithoutConcentratorsSortsAndRenumbers)
{
    // Mixed digits, Latin and both cases of \"ё\" to pin down the sort order checked at the end.
    card.writeText(kNames, nameCatalogue({QStringLiteral("Склад"), QStringLiteral("ёж"), QStringLiteral("Котельная"),
                                          QStringLiteral("Ёлка"), QStringLiteral("Zeta"), QStringLiteral("2 этаж")}));
    start();
    // The answer must be queued before the click, since the question is asked during it.
    dialogs.messageAnswers.enqueue(true); // "Диспетчер" goes first
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), (QStringList{firstGroupQuestion(QStringLiteral("Диспетчер")), kSaved}));
    EXPECT_EQ(dialogs.shown[1].icon, Dialogs::Icon::Information);
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Диспетчер:Лифт"),
                                                              QStringLiteral("Охрана:Пост 1,Пост 2")})));
    dialogs.shown.clear();

    // Sorted from now on: a renamed node moves to its place, an added one is appended.
    model->setData(model->indexFor(NodeRef{0, NodeRef::kGroup}), QStringLiteral("Пульт"));
    dialogs.inputs.enqueue(QStringLiteral("Арка"));
    // The renamed group has moved to second place, so index 0 is now \"Охрана\" and the new
    // element lands there.
    select(NodeRef{0, 0});
    press(Qt::Key_Insert);
    // \"Арка\" stays at the end although it would sort first: an added node finds its sorted place
    // only at a save.
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Охрана:Пост 1,Пост 2,Арка"), QStringLiteral("Пульт:Лифт")}));

    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No);
    chooseKind(CatalogueKind::Discrete);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Изменения в файле «ggs.dat» не сохранены. Сохранить?")});
    dialogs.shown.clear();
    click("saveCatalogueButton");
    // Elements are sorted within their group, but \"Шкафы\" stays before \"Двери\" because the
    // order of these groups is fixed.
    EXPECT_EQ(card.read(kDiscrete), cardBytes(catalogueText({QStringLiteral("Шкафы:Шкаф 1,Шкаф 2"),
                                                                   QStringLiteral("Двери:Дверь")})));

    chooseKind(CatalogueKind::Names);
    click("saveCatalogueButton");
    // The order follows character codes: digits, Latin, then Cyrillic, where capital \"Ё\" comes
    // before the other capitals and small \"ё\" after all the basic letters.
    EXPECT_EQ(card.read(kNames),
              cardBytes(nameCatalogue({QStringLiteral("2 этаж"), QStringLiteral("Zeta"), QStringLiteral("Ёлка"),
                                       QStringLiteral("Котельная"), QStringLiteral("Склад"), QStringLiteral("ёж")})));
    EXPECT_EQ(dialogs.texts(), (QStringList{kSaved, kSaved}));
}

// A name is cut when its node is drawn or selected, not when the file is read. The test looks at
// the same element before and after it is selected.
TEST_F(CatalogueEditorTest, NamesAreCutToTwentyCharactersWhenShownOrSelected)
{
    const QString name = QStringLiteral("Центральный тепловой пункт"); // 26 characters
    card.writeText(kPgs, catalogueText({QStringLiteral("Охрана:") + name}));
    start();
    settle();
    // Inside a closed group the element is not drawn and keeps its length.
    EXPECT_EQ(model->tree().text(NodeRef{0, 0}), name);
    // Selecting the element is enough to have it cut, with no edit made.
    select(NodeRef{0, 0});
    EXPECT_EQ(model->tree().text(NodeRef{0, 0}), name.left(20));

    dialogs.inputs.enqueue(name);
    // With the selection gone the key adds a group instead of a second element.
    catalogueTree->clearSelection();
    press(Qt::Key_Insert);
    settle(); // drawn
    EXPECT_EQ(dialogs.asked.last().maxLength, 20); // the prompt's field takes no more, as the tree's does
    EXPECT_EQ(model->tree().text(NodeRef{1, NodeRef::kGroup}), name.left(20));
    dialogs.messageAnswers.enqueue(true); // the card's name will be shorter: go on
    click("saveCatalogueButton");
    // One queued answer is enough: \"Охрана\" is still first after the sort, so the question about
    // the first group does not arise.
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Охрана:") + name.left(20), name.left(20)})));
}

// Names written by other tools, longer than the telephone shows: the save
// lists each one it will shorten and writes only when the user agrees.
TEST_F(CatalogueEditorTest, SavingNamesLongerThanTheCardTakesListsThemAndAsks)
{
    const QString group = QStringLiteral("Центральный тепловой пункт");  // 26 characters
    const QString element = QStringLiteral("Насосная станция второго подъёма"); // 32
    const QString written = catalogueText({group + u':' + element});
    const QString question = QStringLiteral("Названия длиннее 20 символов будут сокращены:\r\n"
                                            "«Центральный тепловой пункт» → «Центральный тепловой»\r\n"
                                            "«Насосная станция второго подъёма» → «Насосная станция вто»\r\n"
                                            "Сохранить?");
    // The refusal comes first and the consent second. Each pass writes the file anew and starts
    // again, so the second does not depend on the first.
    for (const bool agreed : {false, true}) {
        SCOPED_TRACE(agreed);
        card.writeText(kPgs, written);
        dialogs.shown.clear();
        start();
        // By now the drawn group name is already cut in the tree, yet the question must still
        // quote it at full length.
        settle();
        dialogs.messageAnswers.enqueue(agreed);
        click("saveCatalogueButton");
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_EQ(dialogs.shown[0].text, question);
        EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::OkCancel);
        // A refusal keeps the file byte for byte; consent writes both names at twenty characters.
        EXPECT_EQ(card.read(kPgs), agreed ? cardBytes(catalogueText({group.left(20) + u':' + element.left(20)}))
                                          : cardBytes(written));
    }
}

TEST_F(CatalogueEditorTest, CuttingALongNameIsNoEdit)
{
    const QString name = QStringLiteral("Центральный тепловой пункт");
    card.writeText(kPgs, catalogueText({name + QStringLiteral(":") + name}));
    start();
    settle(); // the group drawn
    select(NodeRef{0, 0});
    // Makes sure both names really were cut; otherwise the silence checked below would prove
    // nothing.
    ASSERT_EQ(outline(), QStringList{name.left(20) + u':' + name.left(20)});
    // Leaving the settings is what brings up the question about unsaved changes, so no dialog here
    // means that cutting did not count as an edit.
    control<QTabWidget>("topTabs")->setCurrentIndex(0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(currentTab(*form, "topTabs"), QStringLiteral("Журнал Событий"));
}

TEST_F(CatalogueEditorTest, SelectingSettingsAgainReloadsTheCatalogueFromTheCard)
{
    start();
    chooseKind(CatalogueKind::Names);
    dialogs.inputs.enqueue(QStringLiteral("Баня"));
    press(Qt::Key_Insert);
    // Two names from the card and the one just added, which must be gone after the reload.
    ASSERT_EQ(model->tree().groupCount(), 3);

    auto *topTabs = control<QTabWidget>("topTabs");
    // The answer is No, so the tab changes and the added name is dropped rather than saved.
    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No);
    topTabs->setCurrentIndex(1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Изменения в файле «naimen.dat» не сохранены. Сохранить?")});
    topTabs->setCurrentIndex(kSettingsTab);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Склад"), QStringLiteral("Котельная")}));
    // Only the catalogue is reloaded; the inner tab stays where the user left it.
    EXPECT_EQ(currentTab(*form, "settingsTabs"), QStringLiteral("Служебные файлы"));
}

// A catalogue that stops part way is never shown or saved in part: the page
// names the fault, "Сохранить" says why it refuses, and a new catalogue
// replaces the file once saved. The groups of "dvx.dat" are fixed, so that
// file is only to be mended.
TEST_F(CatalogueEditorTest, DamagedCatalogueIsNamedNotShownAndNotSaved)
{
    // The bad code stands on the fourth line with the empty one counted, as the message must say.
    // A whole group and an element come before it, so a partly read tree would be noticed.
    const QString pgs = QStringLiteral("0-Охрана\n1-Пост 1\n\n3x-Пост 2\n255-Резерв");
    card.writeText(kPgs, pgs);
    card.writeText(kDiscrete, QStringLiteral("0-Шкафы\nдва-Шкаф\n255-Резерв"));
    start();
    struct Case
    {
        CatalogueKind kind;
        QString error;
        QString refusal;
        bool newCatalogue;
    };
    const Case cases[] = {
        {CatalogueKind::Pgs, QStringLiteral("Файл \"ggs.dat\": строка 4: ''3x'' is not a valid integer value"),
         QStringLiteral("Файл \"ggs.dat\" повреждён: исправьте его или начните новый каталог"), true},
        {CatalogueKind::Discrete, QStringLiteral("Файл \"dvx.dat\": строка 2: ''два'' is not a valid integer value"),
         QStringLiteral("Файл \"dvx.dat\" повреждён: исправьте его"), false},
    };
    auto *damage = control<QLabel>("damagedCatalogueText");
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The page opens on \"ПГС\", so its fault is reported during startup and the other one
        // when its kind is chosen.
        if (c.kind == CatalogueKind::Pgs) {
            EXPECT_EQ(startMessages, QStringList{c.error + u'.'});
        } else {
            chooseKind(c.kind);
            EXPECT_EQ(dialogs.texts(), QStringList{c.error + u'.'});
        }
        EXPECT_FALSE(catalogueTree->isVisible());
        EXPECT_TRUE(damage->isVisible());
        EXPECT_EQ(damage->text(), c.error + u'\n' + c.refusal);
        EXPECT_EQ(control<QPushButton>("newCatalogueButton")->isVisible(), c.newCatalogue);
        // What was read before the faulty line must not appear either.
        EXPECT_EQ(model->tree().count(), 0);
        dialogs.shown.clear();
        click("saveCatalogueButton");
        // The shortcut has to refuse just as the button does, hence two equal messages below.
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(dialogs.texts(), QStringList(2, c.refusal + u'.'));
        EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
        dialogs.shown.clear();
    }
    // None of the refused saves has touched the damaged file.
    EXPECT_EQ(card.read(kPgs), cardBytes(pgs));

    chooseKind(CatalogueKind::Names); // a catalogue read whole shows its tree again
    EXPECT_TRUE(catalogueTree->isVisible());
    EXPECT_FALSE(damage->isVisible());
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Склад"), QStringLiteral("Котельная")}));

    chooseKind(CatalogueKind::Pgs);
    dialogs.shown.clear();
    click("newCatalogueButton");
    EXPECT_TRUE(catalogueTree->isVisible());
    // An empty new catalogue is not an edit yet, so leaving it would not raise the question about
    // saving.
    EXPECT_FALSE(form->findChild<CataloguePage *>()->hasUnsavedEdits());
    EXPECT_EQ(card.read(kPgs), cardBytes(pgs)); // replaced only by a save
    dialogs.inputs.enqueue(QStringLiteral("Вахта"));
    press(Qt::Key_Insert);
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    // The group given after the fresh start is all the file holds; nothing of the damaged text is
    // carried over.
    EXPECT_EQ(card.read(kPgs), cardBytes(catalogueText({QStringLiteral("Вахта")})));
}

// "naimen.dat" gone from the card, the card taken as it now is: the page says
// so and shows no names, and a save of the names then given creates the file.
TEST_F(CatalogueEditorTest, MissingNamesFileIsCreatedByTheSave)
{
    start();
    // Removed only after startup, because a card that lacks a required file is refused when it is
    // opened.
    ASSERT_TRUE(QFile::remove(card.path(kNames)));
    form->card().acceptFiles({kNames});
    dialogs.shown.clear();
    chooseKind(CatalogueKind::Names);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Файл: %1 не найден.").arg(card.path(kNames))});
    EXPECT_EQ(model->tree().count(), 0);
    dialogs.shown.clear();
    dialogs.inputs.enqueue(QStringLiteral("Баня"));
    press(Qt::Key_Insert);
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    // The file is built whole: the heading line with code 0, the names from 1 on, an empty line
    // and the closing line with code 255.
    EXPECT_EQ(card.read(kNames), cardBytes(QStringLiteral("0-___\n1-Баня\n\n255-Удалить\n")));
}
