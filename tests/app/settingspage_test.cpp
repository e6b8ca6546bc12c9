/*
 * Drives the settings pages of the main window over a temporary card and compares both what the
 * controls show and the exact bytes saved. The fixture writes a default set of card files; a test
 * replaces those it needs before start(), which opens the window on the card and picks up the tree
 * view and its model. Answers to dialogs are queued before the action that asks for them, and the
 * messages shown pile up until a test clears them. The same "group:element,element" strings
 * describe a template catalogue as input, as the model's outline and as the expected file.
 */
#include "cp1251.h"
#include "startedwindow.h"
#include "tempcard.h"
#include "templatetreemodel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kNames = QStringLiteral("naimen.dat");
const QString kPgs = QStringLiteral("ggs.dat");
const QString kDiscrete = QStringLiteral("dvx.dat");
const QString kGlobal = QStringLiteral("pb.dat");
const QString kSaved = QStringLiteral("Сохранено");

// Card text as the card holds it: code page 1251 with CR LF.
QByteArray cardBytes(QString text)
{
    // The text is taken by value because replace() edits it in place. Input must use bare LF: a CR
    // LF already there would come out as CR CR LF.
    return Cp1251::encode(text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

QString nameCatalogue(const QStringList &names)
{
    QString text = QStringLiteral("0-___\n");
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("%1-%2\n").arg(i + 1).arg(names[i]);
    return text + QStringLiteral("\n255-Удалить\n");
}

// Groups "name:element,element"; codes by position, closed by "255-Резерв".
QString templateCatalogue(const QStringList &groups)
{
    QString text;
    for (int g = 0; g < groups.size(); ++g) {
        const QStringList parts = groups[g].split(u':');
        // Each group owns 32 codes, the first for its own name: "Охрана:Пост 2,Пост 1" and
        // "Диспетчер:Лифт" become 0-Охрана, 1-Пост 2, 2-Пост 1, 32-Диспетчер, 33-Лифт.
        text += QStringLiteral("%1-%2\n").arg(g * 32).arg(parts[0]);
        // A name without a colon makes a group with no elements. A bare trailing colon is
        // different: splitting the empty rest yields one element with an empty name.
        const QStringList elements = parts.size() > 1 ? parts[1].split(u',') : QStringList();
        for (int k = 0; k < elements.size(); ++k)
            text += QStringLiteral("%1-%2\n").arg(g * 32 + k + 1).arg(elements[k]);
    }
    // No line end follows the closing line, unlike in the name catalogue; the byte comparisons
    // depend on that.
    return text + QStringLiteral("255-Резерв");
}

class SettingsPageTest : public ::testing::Test
{
protected:
    SettingsPageTest()
    {
        // The default names stand out of alphabetical order, groups and elements alike, so a save
        // that sorts can be told from one that keeps the order.
        card.writeText(kNames, nameCatalogue({QStringLiteral("Склад"), QStringLiteral("Котельная")}));
        card.writeText(kPgs, templateCatalogue({QStringLiteral("Охрана:Пост 2,Пост 1"), QStringLiteral("Диспетчер:Лифт")}));
        card.writeText(kDiscrete, templateCatalogue({QStringLiteral("Шкафы:Шкаф 2,Шкаф 1"), QStringLiteral("Двери:Дверь")}));
        card.writeText(kGlobal, QStringLiteral("3\n2\n"));
    }

    // Call it after the card files are written and before using the tree, the model or any
    // control. It returns void because ASSERT_TRUE can only be used in such a function.
    void start()
    {
        form = std::make_unique<MainWindow>();
        startUp(*form, dialogs, card.path(kNames));
        ASSERT_TRUE(form->isVisible());
        // The start-up texts must be copied before the list is cleared; the clearing lets a test
        // compare the texts of its own actions without the start-up ones.
        startMessages = dialogs.texts().mid(1); // after "Следует выбрать диск SD-карты"
        dialogs.shown.clear();
        catalogueTree = control<QTreeView>("catalogueTree");
        // Tests keep using this pointer after chooseKind(), so they rely on the tree keeping one
        // model object for all catalogue kinds.
        model = qobject_cast<TemplateTreeModel *>(catalogueTree->model());
    }

    // Controls of the settings tabs first: other pages use the same names.
    template <typename Control>
    Control *control(const char *name) const
    {
        // Both tabs must exist, since the result of the outer search is used at once. Names found
        // in neither, such as "topTabs", are looked up in the whole window, and an unknown name
        // gives null.
        for (const char *tab : {"catalogueTab", "generalSettingsTab"}) {
            if (auto *found = form->findChild<QWidget *>(QLatin1String(tab))->findChild<Control *>(QLatin1String(name)))
                return found;
        }
        return form->findChild<Control *>(QLatin1String(name));
    }

    void chooseKind(CatalogueKind kind) { pickCatalogueKind(*form, kind); }

    void select(NodeRef ref) { catalogueTree->setCurrentIndex(model->indexFor(ref)); }
    void press(Qt::Key key) { QTest::keyClick(catalogueTree, key); }
    void click(const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void settle() const
    {
        // Handling one event can post another, such as a repaint after a model change, so a single
        // pass might stop too early.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Groups as "name:element,element", as templateCatalogue takes them.
    QStringList outline() const
    {
        // The inverse of templateCatalogue's input: a group without elements is its bare name, and
        // a group with one unnamed element ends in a colon, as in "Вахта:".
        QStringList groups;
        for (const TemplateGroup &g : model->tree().groups()) {
            QStringList elements;
            for (const TemplateNode &e : g.elements)
                elements << e.text;
            groups << (elements.isEmpty() ? g.node.text : g.node.text + u':' + elements.join(u','));
        }
        return groups;
    }

    QList<bool> menuStates() const
    {
        // The order is add group, add child, delete; the expected lists in the tests follow it.
        return {control<QAction>("addGroupAction")->isEnabled(), control<QAction>("addChildAction")->isEnabled(),
                control<QAction>("deleteNodeAction")->isEnabled()};
    }

    QStringList hints() const { return control<QPlainTextEdit>("hintsText")->toPlainText().split(u'\n'); }

    // Members are destroyed in reverse order, so the window goes first, while the dialogs it was
    // started with and the card folder still exist.
    TempCard card;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> form;
    QStringList startMessages;
    // Owned by the window, as the model is; both are null until start() has run.
    QTreeView *catalogueTree = nullptr;
    TemplateTreeModel *model = nullptr;
};

const QString kNamesHint = QStringLiteral("Названия - max 20 символов");
const QString kElementsHint = QStringLiteral("Число элементов в группе - max 31");
const QString kNaWav = QStringLiteral("Для первой группы при вызове воспроизводится файл NA.WAV (\"Начальник\")");
const QString kVyWav = QStringLiteral("Для остальных групп при вызове воспроизводится файл VY.WAV (\"Вызов\")");

QString firstGroupQuestion(const QString &group)
{
    return QStringLiteral("После сортировки первой станет группа «%1». Для первой группы при вызове "
                          "воспроизводится файл NA.WAV (\"Начальник\"). Сохранить?")
        .arg(group);
}

} // namespace

TEST_F(SettingsPageTest, KindChangesWithoutConcentratorsSetHintsMenusAndCatalogue)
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
        QStringList outline;
    };
    // The list begins and ends with the names, so that kind is entered both from the catalogue
    // open at start and from another kind, and must give the same result each time. Names form a
    // flat list, hence no adding of children; groups of discrete signals cannot be added.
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
    // With nothing edited and no concentrators, changing the kind neither asks about saving nor
    // warns.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SettingsPageTest, ConfiguredConcentratorsWarnForbidDeletingAndKeepTheOrder)
{
    // This file of nineteen "0" lines is what makes the window find configured concentrators in
    // this test.
    card.writeText(QStringLiteral("102.dat"), QString(QStringLiteral("0\n")).repeated(19));
    start();
    const QString warning = QStringLiteral(
        "Обнаржены настроенные концентраторы.\r\n"
        "Удаление элементов из шаблонов запрещено!\r\n"
        "Разрещено добавление или изменение наименований.\r\n"
        "Изменение используемого наименования шаблона отразится во всех концентраторах.");
    ASSERT_EQ(startMessages, QStringList{warning});
    dialogs.shown.clear();
    // "ПГС" is already open after the start, yet picking it shows the warning again.
    chooseKind(CatalogueKind::Pgs);
    ASSERT_EQ(dialogs.texts(), QStringList{warning});
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(menuStates(), (QList<bool>{true, true, false}));
    EXPECT_EQ(hints(), (QStringList{QStringLiteral("Число групп - max 8."), kElementsHint, kNamesHint, kNaWav, kVyWav}));

    // Deleting is forbidden here, so the key must leave "Пост 1" alone; it is still in the file
    // compared below. The Insert that follows appends to the same group.
    select(NodeRef{0, 1});
    press(Qt::Key_Delete);
    dialogs.inputs.enqueue(QStringLiteral("Ворота"));
    press(Qt::Key_Insert);
    model->setData(model->indexFor(NodeRef{1, NodeRef::kGroup}), QStringLiteral("Вахта"));
    dialogs.shown.clear();
    click("saveCatalogueButton");

    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    // The order stays as it was: sorting would have put "Вахта" before "Охрана" and "Пост 1"
    // before "Пост 2". No question about the first group comes up either.
    EXPECT_EQ(card.read(kPgs), cardBytes(templateCatalogue({QStringLiteral("Охрана:Пост 2,Пост 1,Ворота"),
                                                              QStringLiteral("Вахта:Лифт")})));

    chooseKind(CatalogueKind::Names);
    EXPECT_EQ(menuStates(), (QList<bool>{true, false, false}));
    // The line about sorting is gone from the hints, in keeping with a save that does not sort.
    EXPECT_EQ(hints(), QStringList{kNamesHint});
}

TEST_F(SettingsPageTest, InsertAddsByTheSelectedNodeAndKind)
{
    start();
    // Nothing selected: a group in "ПГС", a name in "Названия", nothing in "Дискретные сигналы".
    dialogs.inputs.enqueue(QStringLiteral("Вахта"));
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
    // The empty text is an accepted answer and adds an unnamed element, which the outline shows as
    // "Вахта:". A cancelled prompt is the case further down, where no answer is queued.
    dialogs.inputs.enqueue(QString());
    control<QAction>("addChildAction")->trigger();
    EXPECT_EQ(outline().last(), QStringLiteral("Вахта:"));
    EXPECT_TRUE(catalogueTree->isExpanded(model->indexFor(NodeRef{2, NodeRef::kGroup})));

    // Cancelled prompt adds nothing.
    press(Qt::Key_Insert);
    // Two groups and three elements at the start, plus "Вахта", "Пост 3" and the unnamed element,
    // make 8.
    EXPECT_EQ(model->tree().count(), 8);

    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No); // the additions to "ПГС" are dropped
    chooseKind(CatalogueKind::Discrete);
    const int asked = dialogs.asked.size();
    press(Qt::Key_Insert);
    select(NodeRef{0, NodeRef::kGroup});
    press(Qt::Key_Insert);
    // Insert adds a group both with nothing selected and with a group selected. Discrete signals
    // take no new groups, so neither press may open a prompt.
    EXPECT_EQ(dialogs.asked.size(), asked);

    chooseKind(CatalogueKind::Names);
    dialogs.inputs.enqueue(QStringLiteral("Баня"));
    press(Qt::Key_Insert);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Склад"), QStringLiteral("Котельная"), QStringLiteral("Баня")}));
}

TEST_F(SettingsPageTest, DeleteRemovesTheSelectedNodeExceptDiscreteGroupsWithElements)
{
    // One group with an element and one without, to tell the refused deletion from the permitted
    // one.
    card.writeText(kDiscrete, templateCatalogue({QStringLiteral("Шкафы:Шкаф"), QStringLiteral("Пустая")}));
    start();
    press(Qt::Key_Delete); // nothing selected
    EXPECT_EQ(model->tree().count(), 5);
    select(NodeRef{0, 1});
    press(Qt::Key_Delete);
    EXPECT_EQ(outline().first(), QStringLiteral("Охрана:Пост 2"));
    select(NodeRef{0, NodeRef::kGroup});
    // Deleting a "ПГС" group takes its remaining element with it, here "Пост 2"; only "Диспетчер"
    // is left.
    control<QAction>("deleteNodeAction")->trigger();
    EXPECT_EQ(outline(), QStringList{QStringLiteral("Диспетчер:Лифт")});

    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No); // the deletions from "ПГС" are dropped
    chooseKind(CatalogueKind::Discrete);
    dialogs.shown.clear();
    select(NodeRef{0, NodeRef::kGroup});
    press(Qt::Key_Delete);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Удаление группы запрещено")});
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    // The second group has no elements, so the same key removes it without a message.
    select(NodeRef{1, NodeRef::kGroup});
    press(Qt::Key_Delete);
    EXPECT_EQ(outline(), QStringList{QStringLiteral("Шкафы:Шкаф")});
    // The deletions were made in the model only; answering "no" left the file as it was written.
    EXPECT_EQ(card.read(kPgs), cardBytes(templateCatalogue({QStringLiteral("Охрана:Пост 2,Пост 1"),
                                                              QStringLiteral("Диспетчер:Лифт")})));
}

TEST_F(SettingsPageTest, LimitsFollowWhatTheTemplateFileHolds)
{
    // Eight groups, the last without elements: a ninth would be read back into group 0.
    QStringList groups;
    // Seven groups with one element and an empty eighth reach the group limit. A ninth would start
    // at code 8 * 32 = 256, past the closing 255.
    for (int g = 0; g < 7; ++g)
        groups << QStringLiteral("Группа %1:Элемент").arg(g);
    groups << QStringLiteral("Пустая");
    QStringList full;
    for (int k = 0; k < 31; ++k)
        full << QStringLiteral("Э%1").arg(k, 2, 10, QLatin1Char('0'));
    // The first group is replaced by one with 31 elements, which take codes 1 to 31; the next
    // code, 32, already belongs to the second group.
    groups[0] = QStringLiteral("Полная:") + full.join(u',');
    card.writeText(kPgs, templateCatalogue(groups));
    QStringList names;
    for (int n = 0; n < 9; ++n)
        names << QStringLiteral("Имя %1").arg(n);
    card.writeText(kNames, nameCatalogue(names));
    start();

    // With nothing selected, Insert tries to add a group; with an element selected, it tries to
    // add to that element's group. Each press meets a different limit.
    press(Qt::Key_Insert);
    select(NodeRef{0, 30});
    press(Qt::Key_Insert);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Число групп не более 8"),
                                            QStringLiteral("Число элементов в группе не более 31")}));
    // The limits are checked before the prompt, so the user is not asked for a name that could not
    // be added.
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(model->tree().groupCount(), 8);
    EXPECT_EQ(model->tree().elementCount(0), 31);

    chooseKind(CatalogueKind::Names);
    dialogs.inputs.enqueue(QStringLiteral("Имя 9"));
    press(Qt::Key_Insert);
    // Nine names are already more than eight, and a tenth is still accepted: the group limit
    // belongs to the templates, not to the names.
    EXPECT_EQ(model->tree().groupCount(), 10);
}

// The eighth group's 31st code would be 255, the closing line's.
TEST_F(SettingsPageTest, EighthGroupHoldsThirtyElementsTheOthersThirtyOne)
{
    QStringList thirty;
    // Zero padding makes text order equal number order, so sorting on save leaves the elements in
    // place. In the eighth group the thirtieth gets code 7 * 32 + 30 = 254, the last one before
    // the closing line.
    for (int k = 0; k < 30; ++k)
        thirty << QStringLiteral("Э%1").arg(k, 2, 10, QLatin1Char('0'));
    QStringList groups;
    for (int g = 1; g <= 8; ++g) // already in sorted order: no group becomes first
        groups << QStringLiteral("Г%1:").arg(g) + thirty.join(u',');
    card.writeText(kPgs, templateCatalogue(groups));
    card.writeText(kDiscrete, templateCatalogue(groups));
    start();
    for (CatalogueKind kind : {CatalogueKind::Pgs, CatalogueKind::Discrete}) {
        SCOPED_TRACE(int(kind));
        chooseKind(kind);
        // The lists are emptied in each pass so that the second kind is judged by its own messages
        // and prompts.
        dialogs.shown.clear();
        dialogs.asked.clear();
        select(NodeRef{7, 3});
        press(Qt::Key_Insert);
        select(NodeRef{7, NodeRef::kGroup});
        control<QAction>("addChildAction")->trigger();
        // Two equal texts, one for each way of adding: Insert on an element and the menu on the
        // group.
        EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Число элементов в группе не более 30")));
        EXPECT_TRUE(dialogs.asked.isEmpty());

        dialogs.inputs.enqueue(QStringLiteral("Э30"));
        select(NodeRef{6, 0});
        press(Qt::Key_Insert);
        ASSERT_EQ(model->tree().elementCount(6), 31);
        dialogs.shown.clear();
        click("saveCatalogueButton");
        EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
        QStringList saved = groups;
        // "Э30" sorts after "Э29", so it stays last after the save and the expected text only
        // needs it appended.
        saved[6] += QStringLiteral(",Э30");
        EXPECT_EQ(card.read(kind == CatalogueKind::Pgs ? kPgs : kDiscrete), cardBytes(templateCatalogue(saved)));
    }
}

TEST_F(SettingsPageTest, InPlaceEditorTakesTwentyCharacters)
{
    start();
    const QModelIndex group = model->indexFor(NodeRef{1, NodeRef::kGroup});
    catalogueTree->setCurrentIndex(group);
    catalogueTree->edit(group);
    auto *editor = catalogueTree->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // With the old name selected, the first typed character replaces it instead of adding to it.
    editor->selectAll();
    for (const QChar c : QStringLiteral("Центральный тепловой пункт")) { // typed: one key a character
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &key);
    }
    // The typed name has 26 characters; the editor keeps the first 20 and ignores the last six,
    // the space and "пункт".
    EXPECT_EQ(editor->text(), QStringLiteral("Центральный тепловой"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle(); // the view takes the text queued
    EXPECT_EQ(outline().last(), QStringLiteral("Центральный тепловой:Лифт"));
    click("saveCatalogueButton");
    // "Центральный" still sorts after "Охрана", so the save asks nothing about the first group and
    // only swaps the two posts.
    EXPECT_EQ(card.read(kPgs), cardBytes(templateCatalogue({QStringLiteral("Охрана:Пост 1,Пост 2"),
                                                              QStringLiteral("Центральный тепловой:Лифт")})));
}

TEST_F(SettingsPageTest, SortThatChangesTheFirstPgsGroupAsksFirst)
{
    start();
    const QByteArray before = card.read(kPgs);
    // No answer is queued, which counts as a cancel. The checks below show that the cancel comes
    // before any change to the file or to the order in the model.
    click("saveCatalogueButton"); // "Диспетчер" would go first: cancelled
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, firstGroupQuestion(QStringLiteral("Диспетчер")));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Question);
    EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(card.read(kPgs), before);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Охрана:Пост 2,Пост 1"), QStringLiteral("Диспетчер:Лифт")}));
    EXPECT_FALSE(model->isSorted());

    // "Да" to saving before another kind goes through the same question: cancelled, nothing moves.
    model->setData(model->indexFor(NodeRef{0, 0}), QStringLiteral("Пост 3"));
    dialogs.shown.clear();
    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::Yes);
    chooseKind(CatalogueKind::Discrete);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Изменения в файле «ggs.dat» не сохранены. Сохранить?"),
                                            firstGroupQuestion(QStringLiteral("Диспетчер"))}));
    // The cancelled save also calls off the change of kind, so the choice box has to stand at
    // "ПГС" again.
    EXPECT_EQ(control<QComboBox>("catalogueKindChoice")->currentText(), QStringLiteral("ПГС"));
    EXPECT_EQ(card.read(kPgs), before);

    // A sort that keeps the first group first, or a save that does not sort, asks nothing.
    model->setData(model->indexFor(NodeRef{1, NodeRef::kGroup}), QStringLiteral("Пульт"));
    dialogs.shown.clear();
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    EXPECT_EQ(card.read(kPgs), cardBytes(templateCatalogue({QStringLiteral("Охрана:Пост 1,Пост 3"),
                                                              QStringLiteral("Пульт:Лифт")})));
    chooseKind(CatalogueKind::Discrete);
    // "Арки" would go before "Шкафы" in a sorted list; as these groups are not sorted, the first
    // one does not change and nothing is asked.
    model->setData(model->indexFor(NodeRef{1, NodeRef::kGroup}), QStringLiteral("Арки"));
    dialogs.shown.clear();
    click("saveCatalogueButton"); // discrete-signal groups keep their order
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
}

TEST_F(SettingsPageTest, WithConcentratorsTheFirstPgsGroupIsNotAskedAbout)
{
    card.writeText(QStringLiteral("102.dat"), QString(QStringLiteral("0\n")).repeated(19));
    start();
    // A sort would put "Диспетчер" ahead of "Пульт". With concentrators configured the save does
    // not sort, so there is no new first group to ask about and the file keeps the order shown.
    model->setData(model->indexFor(NodeRef{0, NodeRef::kGroup}), QStringLiteral("Пульт"));
    dialogs.shown.clear();
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), QStringList{kSaved});
    EXPECT_EQ(card.read(kPgs), cardBytes(templateCatalogue({QStringLiteral("Пульт:Пост 2,Пост 1"),
                                                              QStringLiteral("Диспетчер:Лифт")})));
}

TEST_F(SettingsPageTest, SavingWithoutConcentratorsSortsAndRenumbers)
{
    // Digits, Latin, both cases and both forms of "ё" are mixed so that the expected order can
    // show which comparison is used.
    card.writeText(kNames, nameCatalogue({QStringLiteral("Склад"), QStringLiteral("ёж"), QStringLiteral("Котельная"),
                                          QStringLiteral("Ёлка"), QStringLiteral("Zeta"), QStringLiteral("2 этаж")}));
    start();
    dialogs.messageAnswers.enqueue(true); // "Диспетчер" goes first
    click("saveCatalogueButton");
    EXPECT_EQ(dialogs.texts(), (QStringList{firstGroupQuestion(QStringLiteral("Диспетчер")), kSaved}));
    EXPECT_EQ(dialogs.shown[1].icon, Dialogs::Icon::Information);
    EXPECT_EQ(card.read(kPgs), cardBytes(templateCatalogue({QStringLiteral("Диспетчер:Лифт"),
                                                              QStringLiteral("Охрана:Пост 1,Пост 2")})));
    dialogs.shown.clear();

    // Sorted from now on: a renamed node moves to its place, an added one is appended.
    model->setData(model->indexFor(NodeRef{0, NodeRef::kGroup}), QStringLiteral("Пульт"));
    dialogs.inputs.enqueue(QStringLiteral("Арка"));
    select(NodeRef{0, 0});
    press(Qt::Key_Insert);
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Охрана:Пост 1,Пост 2,Арка"), QStringLiteral("Пульт:Лифт")}));

    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No);
    chooseKind(CatalogueKind::Discrete);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Изменения в файле «ggs.dat» не сохранены. Сохранить?")});
    dialogs.shown.clear();
    click("saveCatalogueButton");
    // Only the elements are sorted for discrete signals; "Шкафы" stays ahead of "Двери".
    EXPECT_EQ(card.read(kDiscrete), cardBytes(templateCatalogue({QStringLiteral("Шкафы:Шкаф 1,Шкаф 2"),
                                                                   QStringLiteral("Двери:Дверь")})));

    chooseKind(CatalogueKind::Names);
    click("saveCatalogueButton");
    // The order is that of Unicode code points, not of a dictionary: "Ё" (U+0401) comes before "К"
    // and "С", and the small "ё" (U+0451) after every capital. The bytes of code page 1251 would
    // put "ё" before "К".
    EXPECT_EQ(card.read(kNames),
              cardBytes(nameCatalogue({QStringLiteral("2 этаж"), QStringLiteral("Zeta"), QStringLiteral("Ёлка"),
                                       QStringLiteral("Котельная"), QStringLiteral("Склад"), QStringLiteral("ёж")})));
    EXPECT_EQ(dialogs.texts(), (QStringList{kSaved, kSaved}));
}

TEST_F(SettingsPageTest, NamesAreCutToTwentyCharactersWhenShownOrSelected)
{
    const QString name = QStringLiteral("Центральный тепловой пункт"); // 26 characters
    card.writeText(kPgs, templateCatalogue({QStringLiteral("Охрана:") + name}));
    start();
    settle();
    // Inside a closed group the element is not drawn and keeps its length.
    EXPECT_EQ(model->tree().text(NodeRef{0, 0}), name);
    // Selecting the element is enough to cut it: the 26 characters become the 20 of "Центральный
    // тепловой".
    select(NodeRef{0, 0});
    EXPECT_EQ(model->tree().text(NodeRef{0, 0}), name.left(20));

    dialogs.inputs.enqueue(name);
    // Insert goes by the selection, and clearSelection() leaves the current index alone. With
    // nothing selected, the new node becomes a group and not another element.
    catalogueTree->clearSelection();
    press(Qt::Key_Insert);
    settle(); // drawn
    EXPECT_EQ(model->tree().text(NodeRef{1, NodeRef::kGroup}), name.left(20));
    click("saveCatalogueButton");
    // Both names are cut in the file as well, since the save writes what the model now holds.
    EXPECT_EQ(card.read(kPgs), cardBytes(templateCatalogue({QStringLiteral("Охрана:") + name.left(20), name.left(20)})));
}

TEST_F(SettingsPageTest, CuttingALongNameIsNoEdit)
{
    const QString name = QStringLiteral("Центральный тепловой пункт");
    card.writeText(kPgs, templateCatalogue({name + QStringLiteral(":") + name}));
    start();
    settle(); // the group drawn
    select(NodeRef{0, 0});
    ASSERT_EQ(outline(), QStringList{name.left(20) + u':' + name.left(20)});
    // Leaving the tab with unsaved changes would ask about saving; the silence shows that the cut
    // names do not count as an edit.
    control<QTabWidget>("topTabs")->setCurrentIndex(0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(currentTab(*form, "topTabs"), QStringLiteral("Журнал Событий"));
}

TEST_F(SettingsPageTest, GeneralSettingsShowAndSaveWhatTheFileHolds)
{
    card.writeText(kGlobal, QStringLiteral("9\n7\n"));
    start();
    // The file's 9 is not among the choices and falls back to the first one; the 7 leaves the
    // other box without a choice.
    EXPECT_EQ(control<QComboBox>("sensitivityChoice")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(control<QComboBox>("returnToNormalChoice")->currentIndex(), -1);
    click("saveGeneralButton");
    // The numbers come from the box positions: 0 + 2 = 2 for sensitivity and -1 + 1 = 0 for the
    // empty box. Below, positions 2 and 1 give 4 and 2.
    EXPECT_EQ(card.read(kGlobal), QByteArray("2\r\n0\r\n"));

    control<QComboBox>("sensitivityChoice")->setCurrentIndex(2);
    control<QComboBox>("returnToNormalChoice")->setCurrentIndex(1);
    click("saveGeneralButton");
    EXPECT_EQ(card.read(kGlobal), QByteArray("4\r\n2\r\n"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SettingsPageTest, UnreadableGeneralSettingsAreReportedOnceAndRepairedBySaving)
{
    card.writeText(kGlobal, QStringLiteral("x\n1\n"));
    start();
    EXPECT_EQ(startMessages, QStringList{QStringLiteral("Файл \"pb.dat\": Invalid numeric input.")});
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Охрана:Пост 2,Пост 1"), QStringLiteral("Диспетчер:Лифт")}));

    auto *topTabs = control<QTabWidget>("topTabs");
    // Going to another tab and back must neither repeat the report nor lose the two groups of the
    // catalogue.
    topTabs->setCurrentIndex(0);
    topTabs->setCurrentIndex(kSettingsTab);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(model->rowCount(), 2);
    click("saveGeneralButton");
    // Saving replaces the unreadable "x" with the shown sensitivity, 2, so the file holds numbers
    // again.
    EXPECT_EQ(card.read(kGlobal), QByteArray("2\r\n1\r\n"));
}

TEST_F(SettingsPageTest, SelectingSettingsAgainReloadsTheCatalogueFromTheCard)
{
    start();
    chooseKind(CatalogueKind::Names);
    dialogs.inputs.enqueue(QStringLiteral("Баня"));
    press(Qt::Key_Insert);
    ASSERT_EQ(model->tree().groupCount(), 3);

    auto *topTabs = control<QTabWidget>("topTabs");
    // "No" lets the tab change go on and gives up "Баня"; the card still has only the two names.
    dialogs.yesNoCancelAnswers.enqueue(Dialogs::Answer::No);
    topTabs->setCurrentIndex(1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Изменения в файле «naimen.dat» не сохранены. Сохранить?")});
    topTabs->setCurrentIndex(kSettingsTab);
    // The added name is gone, which shows that coming back reads the file and does not reuse the
    // edited model.
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("Склад"), QStringLiteral("Котельная")}));
    EXPECT_EQ(currentTab(*form, "settingsTabs"), QStringLiteral("Служебные файлы"));
}
