// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "applicationdialogs.h"
#include "card/card.h"
#include "card/carderror.h"
#include "journalpagetest.h"
#include "screens/common/errorreport.h"
#include "screens/common/qtdialogs.h"
#include "screens/journal/calljournalpage.h"
#include "screens/journal/eventjournalpage.h"
#include "screens/settings/buttongroup.h"
#include "screens/settings/cataloguetreemodel.h"
#include "screens/settings/concentratorpage.h"
#include "screens/statistics/statisticspage.h"
#include "startedwindow.h"
#include "tempcard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Opens the whole window on temporary cards and checks what it shows, keeps and removes, then how
// errors reach the user. Most tests take one path: write the card's files, create the
// ScriptedDialogs before the MainWindow that is given them, call startUp() with the chosen file,
// then read the recorded messages and find controls by object name. The ErrorHandler tests need no
// window: one throws out of an event handler, the other opens a real message box and closes it
// from a timer.
const QString kInfo = QStringLiteral("Следует выбрать диск SD-карты");

// Searching inside the tab shows that the page sits there and not merely somewhere in the window.
// The tab itself has to exist, as its lookup is not checked for null.
template <typename Page>
bool hasPageIn(const MainWindow &form, const char *tab)
{
    return form.findChild<QWidget *>(QLatin1String(tab))->findChild<Page *>() != nullptr;
}

// One page of the four is enough for true, so false means that none of them was built.
bool hasAnyPage(const MainWindow &form)
{
    return form.findChild<ConcentratorPage *>() || form.findChild<CallJournalPage *>() || form.findChild<EventJournalPage *>()
        || form.findChild<StatisticsPage *>();
}

} // namespace

TEST(startUp, CancelledDialogClosesSilently)
{
    TempCard card;
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, QString());

    // The whole list is compared, so a message added after the prompt would fail here: cancelling
    // has to stay silent.
    EXPECT_EQ(dialogs.texts(), QStringList{kInfo});
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(dialogs.filters, QStringList{QStringLiteral("Файлы конфигурации (*.dat)")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(hasAnyPage(form));
}

TEST(startUp, MissingCatalogueIsReportedAndCloses)
{
    TempCard card;
    // Two of the three catalogues are present, if nearly empty, and the chosen pb.dat exists too,
    // so dvx.dat is the one name left to report.
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n"));
    card.writeText(QStringLiteral("ggs.dat"), QStringLiteral("255-Резерв"));
    card.writeText(QStringLiteral("pb.dat"), QStringLiteral("3\n1\n"));
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("pb.dat")));

    ASSERT_EQ(dialogs.texts(),
              (QStringList{kInfo, QStringLiteral("Не найдены необходимые файлы конфигурации.\r\n"
                                                 "Работа программы будет завершена\r\n"
                                                 "Нет файлов: dvx.dat")}));
    EXPECT_EQ(dialogs.shown[1].icon, Dialogs::Icon::Error);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(hasAnyPage(form));
    // The chosen file still has the text written above, its line ends stored as CR LF: a refused
    // start must not touch it.
    EXPECT_EQ(card.read(QStringLiteral("pb.dat")), QByteArray("3\r\n1\r\n"));
}

TEST(startUp, MissingCataloguesAreEachNamed)
{
    // The expected names keep the order naimen, ggs, dvx, less the one present: with ggs.dat alone
    // on the card the message lists "naimen.dat, dvx.dat".
    const std::pair<QStringList, QString> cases[] = {
        {{QStringLiteral("naimen.dat")}, QStringLiteral("ggs.dat, dvx.dat")},
        {{QStringLiteral("ggs.dat")}, QStringLiteral("naimen.dat, dvx.dat")},
        {{}, QStringLiteral("naimen.dat, ggs.dat, dvx.dat")},
    };
    for (const auto &[present, missing] : cases) {
        SCOPED_TRACE(missing.toStdString());
        // Card, dialogs and window are new for each case, so a file written for one cannot satisfy
        // the next.
        TempCard card;
        card.writeText(QStringLiteral("pb.dat"), QStringLiteral("3\n1\n"));
        for (const QString &name : present)
            card.writeText(name, QStringLiteral("255-Резерв"));
        ScriptedDialogs dialogs;
        MainWindow form(dialogs);
        startUp(form, dialogs, card.path(QStringLiteral("pb.dat")));
        // Fatal because shown[1] is read next; a failure here also skips the remaining cases.
        ASSERT_EQ(dialogs.shown.size(), 2);
        EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("Не найдены необходимые файлы конфигурации.\r\n"
                                                        "Работа программы будет завершена\r\n"
                                                        "Нет файлов: ")
                                             + missing);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(startUp, AnyFileOfACompleteCardOpensOnTheServiceFiles)
{
    TempCard card;
    writeCatalogues(card);
    // The card's own file system may spell names in capitals (a rename, so
    // that a file system ignoring case keeps the one file).
    ASSERT_TRUE(QFile::rename(card.path(QStringLiteral("dvx.dat")), card.path(QStringLiteral("DVX.DAT"))));
    // The file to be chosen is none of the catalogues. It only points to the folder, which has to
    // be enough to open the card.
    card.writeText(QStringLiteral("other.dat"), QStringLiteral("x\n"));
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("other.dat")));

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.card().folder(), card.dir());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Системный телефон диспетчера МИРТАН"));
    // The design size, within the screen at first use.
    EXPECT_EQ(form.size(), QSize(860, 585).boundedTo(form.screen()->availableGeometry().size()));
    EXPECT_EQ(currentTab(form, "topTabs"), QStringLiteral("Настройка"));
    EXPECT_EQ(currentTab(form, "settingsTabs"), QStringLiteral("Служебные файлы"));
    EXPECT_TRUE(hasPageIn<ConcentratorPage>(form, "concentratorsTab"));
    EXPECT_TRUE(hasPageIn<CallJournalPage>(form, "callJournalTab"));
    EXPECT_TRUE(hasPageIn<EventJournalPage>(form, "eventJournalTab"));
    EXPECT_TRUE(hasPageIn<StatisticsPage>(form, "statisticsTab"));
    const auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("topTabs"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Журнал Событий"), QStringLiteral("Журнал ПГС"),
                                     QStringLiteral("Статистика"), QStringLiteral("Настройка")}));
    const auto *model = qobject_cast<const CatalogueTreeModel *>(form.findChild<QWidget *>(QStringLiteral("catalogueTab"))->findChild<QTreeView *>(QStringLiteral("catalogueTree"))->model());
    // Fatal because group 0 is read next. The count of one also shows that the closing
    // "255-Резерв" of ggs.dat is not taken for a group.
    ASSERT_EQ(model->tree().groupCount(), 1);
    EXPECT_EQ(model->tree().text(NodeRef{0, NodeRef::kGroup}), QStringLiteral("Охрана"));
    // Nothing follows the prompt, so DVX.DAT in capitals was accepted as the third catalogue and
    // not reported missing.
    EXPECT_EQ(dialogs.texts(), QStringList{kInfo});
}

// An address chosen on the statistics page leads to the event journal of the
// same interval, showing that address's rows whatever was chosen there before.
TEST(startUp, AnAddressChosenOnTheStatisticsShowsItsEvents)
{
    TempCard card;
    writeCatalogues(card);
    // The same address on the day before the interval: this row appears only if the dates are not
    // passed on.
    card.writeText(QStringLiteral("15-01-17.log"), QStringLiteral("09:00:00 2 3 2 1 A7 Подъезд\n"));
    card.writeText(QStringLiteral("15-01-18.log"), QStringLiteral("10:00:00 2 3 2 1 A7 Подъезд\n"
                                                                  "10:00:05 0 0 4 0\n"
                                                                  "11:00:00 3 1 2 1 B2 Лифт\n"));
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("naimen.dat")));
    auto *events = form.findChild<EventJournalPage *>();
    events->findChild<QComboBox *>(QStringLiteral("kindFilter"))->setCurrentText(QStringLiteral("Система"));
    auto *statistics = form.findChild<StatisticsPage *>();
    // Emitting the signal directly spares building the statistics first. The interval ends on the
    // 19th, a day without a log, which must not disturb the result.
    emit statistics->addressChosen(QDate(2015, 1, 18), QDate(2015, 1, 19), QStringLiteral("A7"));
    EXPECT_EQ(currentTab(form, "topTabs"), QStringLiteral("Журнал Событий"));
    // The rows arrive after the tab has changed, so the grid is read only once the page has
    // finished.
    waitIdle(events);
    // One row remains of the four log lines: the one of the 17th is outside the interval, the one
    // at 10:00:05 has no A7, and the one at 11:00:00 belongs to B2.
    EXPECT_EQ(shownColumn(gridOf(events), 0), QStringList({"18.01.15 10:00:00"}));
    EXPECT_EQ(events->findChild<QDateEdit *>(QStringLiteral("fromDate"))->date(), QDate(2015, 1, 18));
    EXPECT_EQ(events->findChild<QDateEdit *>(QStringLiteral("toDate"))->date(), QDate(2015, 1, 19));
}

// Saves cut short by a pulled card or a crash leave their temporary files; the
// next opening of the card removes them and nothing else.
TEST(startUp, OpeningTheCardRemovesWhatSavesCutShortLeft)
{
    TempCard card;
    writeCatalogues(card);
    // This name has both the "~cw." prefix and the ".tmp" ending and has to go; the next one
    // merely adds a suffix to a card file's name and has to stay.
    card.write(QStringLiteral("~cw.ggs.dat.0123abcd.tmp"), "0-Ох");
    card.write(QStringLiteral("pb.dat.AbCdEf"), "3\r\n"); // an older build's leftover or the user's copy: kept
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("naimen.dat")));

    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(card.exists(QStringLiteral("~cw.ggs.dat.0123abcd.tmp")));
    EXPECT_TRUE(card.exists(QStringLiteral("pb.dat.AbCdEf")));
    // The removed name contains "ggs.dat", so this makes sure that the catalogue itself was not
    // taken along with it.
    EXPECT_TRUE(card.exists(QStringLiteral("ggs.dat")));
}

// The window closed while both journals are being built over many days: the
// assemblies stop, the program ends without a crash or a message.
TEST(startUp, ClosingTheWindowMidAssemblyStopsCleanly)
{
    TempCard card;
    writeCatalogues(card);
    // One log a day, from 15-01-01.log to 15-07-19.log, gives the journals enough work to be still
    // busy when the window closes.
    for (int day = 0; day < 200; ++day) {
        card.writeText(QDate(2015, 1, 1).addDays(day).toString(QStringLiteral("yy-MM-dd.log")),
                       QStringLiteral("10:00:00 2 3 2 1 A7 Подъезд\n10:00:05 2 1 1 0 rec.wav A5 Кабина\n"));
    }
    ScriptedDialogs dialogs;
    // Held by pointer so that the window can be destroyed while the test goes on running the event
    // loop. The dialogs are declared first and outlive it.
    auto form = std::make_unique<MainWindow>(dialogs);
    startUp(*form, dialogs, card.path(QStringLiteral("naimen.dat")));
    for (QWidget *page : {static_cast<QWidget *>(form->findChild<EventJournalPage *>()),
                          static_cast<QWidget *>(form->findChild<CallJournalPage *>())}) {
        auto *refresh = page->findChild<QPushButton *>(QStringLiteral("refreshButton"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        // The caption "Отмена" shows that the assembly has begun and not yet ended; without that
        // the close below would only test an idle window.
        EXPECT_EQ(refresh->text(), QStringLiteral("Отмена"));
    }
    // The start-up prompt is dropped here, so whatever is found at the end came from closing.
    dialogs.shown.clear();
    form->close();
    form.reset();
    // Anything the stopped assemblies had still queued gets its chance to run now, with the window
    // gone. It must neither reach the destroyed pages nor show a message.
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// At its smallest the window keeps every page usable: the sensors' two-line
// captions fit their buttons, each number stands beside its button, and no
// two controls of a journal page's box run into each other.
TEST(startUp, AtItsSmallestEveryPageIsUsable)
{
    TempCard card;
    writeCatalogues(card);
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("naimen.dat")));
    // Qt does not let a window shrink below its minimum, so asking for 1 by 1 gives the smallest
    // size allowed. The assertion after it confirms that such a minimum is in force.
    form.resize(1, 1);
    ASSERT_GT(form.width(), 1);
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("topTabs"));
    // Both levels of tabs have to show the page, and the event loop has to run, before geometry is
    // read: a page that is hidden may not be laid out for the new size yet.
    form.findChild<QTabWidget *>(QStringLiteral("settingsTabs"))->setCurrentIndex(kConcentratorsTab);
    tabs->setCurrentIndex(kSettingsTab);
    QCoreApplication::processEvents();

    const auto *concentrators = form.findChild<ConcentratorPage *>();
    for (const char *groupName : {"pgsBox", "sensorBox"}) {
        SCOPED_TRACE(groupName);
        const auto *group = concentrators->findChild<QWidget *>(QLatin1String(groupName));
        const auto *buttons = group->findChild<ButtonGroup *>();
        // The button has to be strictly higher than this: with a line spacing of 16 pixels, 33
        // passes and 32 fails.
        const int twoLines = 2 * buttons->fontMetrics().lineSpacing();
        for (int k = 0; k < buttons->count(); ++k) {
            const QRect button = buttons->button(k)->geometry();
            EXPECT_GT(button.height(), twoLines);
            // geometry() is relative to the parent, so this comparison relies on the number and
            // its button having the same one.
            const int numberMiddle = buttons->number(k)->geometry().center().y();
            EXPECT_GT(numberMiddle, button.top());
            EXPECT_LT(numberMiddle, button.bottom());
        }
    }
    for (int tab : {kEventsTab, kCallsTab}) {
        // Each journal has to be the current tab while it is checked. On a tab behind, isVisible()
        // is false for every control and the pairs below would be skipped without a failure.
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QWidget *box = tabs->currentWidget()->findChild<QGroupBox *>(QStringLiteral("intervalBox"));
        // Direct children share one coordinate system. Deeper ones, such as the line edit inside a
        // date field, have another and would give false overlaps.
        const QList<QWidget *> controls = box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *a : controls) {
            for (const QWidget *b : controls) {
                // Hidden controls take no room in the layout, so their old geometry is ignored.
                // Touching is allowed: columns 0 to 9 and 10 to 19 do not intersect.
                if (a != b && a->isVisible() && b->isVisible()) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry())) << qPrintable(a->objectName() + " " + b->objectName());
                }
            }
        }
    }
}

TEST(ErrorHandler, ShowsAnEscapedErrorWithItsFullStopAndGoesOn)
{
    class Failing : public QObject
    {
    public:
        // The exception leaves a handler called by Qt's own dispatch. That sendEvent() below
        // returns false instead of throwing shows that it was caught on the way.
        bool event(QEvent *) override { throw CardError(QStringLiteral("Файл: /card/ggs.dat не найден")); }
    } failing;

    // There is no window here to supply dialogs of its own, so the error has to arrive at the
    // application's.
    ScriptedDialogs &dialogs = applicationDialogs();
    dialogs.shown.clear(); // what this test shows, not what earlier tests' escapes showed
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &event));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Файл: /card/ggs.dat не найден."));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
}

TEST(ErrorHandler, BoxIsModalOwnerlessAndCaptionedByTheExecutable)
{
    QString caption;
    // Null is also the value expected at the end, so this check counts only together with the
    // caption and the icon, which change only if the box was found.
    QWidget *owner = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Set before reportError(), which does not return while the box is open. The timer fires
    // inside the box's own event loop, notes its properties and accepts it; without accept() the
    // test would hang.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        owner = box->parentWidget();
        icon = box->icon();
        box->accept();
    });
    QtDialogs dialogs;
    reportError(dialogs, QStringLiteral("Invalid numeric input"));

    EXPECT_EQ(caption, QStringLiteral("app_tests")); // the first letter as the file name has it
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// Two windows, each with its own dialogs: each asks for its card through its
// own, and an error on one window's page is shown by that window's alone.
TEST(WindowDialogs, EachWindowAsksAndReportsThroughItsOwn)
{
    TempCard card;
    writeCatalogues(card);
    card.writeText(QStringLiteral("pb.dat"), QStringLiteral("3\n1\n"));
    ScriptedDialogs firstDialogs;
    ScriptedDialogs secondDialogs;
    MainWindow first(firstDialogs);
    MainWindow second(secondDialogs);
    // Both windows run on the one event loop, so the second is not shown until the first has
    // finished its start-up.
    startUp(first, firstDialogs, card.path(QStringLiteral("naimen.dat")));
    startUp(second, secondDialogs, card.path(QStringLiteral("naimen.dat")));
    ASSERT_TRUE(first.isVisible());
    ASSERT_TRUE(second.isVisible());
    // One prompt in each list: if both windows asked through the same dialogs, one list would hold
    // two and the other none.
    EXPECT_EQ(firstDialogs.texts(), QStringList{kInfo});
    EXPECT_EQ(secondDialogs.texts(), QStringList{kInfo});
    firstDialogs.shown.clear();
    secondDialogs.shown.clear();

    // With the folder gone the card check on the first window has to fail. The second window
    // stands on the same card and still has to stay silent, as the button pressed is not its own.
    ASSERT_TRUE(QDir(card.dir()).removeRecursively());
    first.findChild<QPushButton *>(QStringLiteral("checkCardButton"))->click();

    ASSERT_EQ(firstDialogs.shown.size(), 1);
    // Only the beginning is fixed; the whole message is printed if it differs.
    EXPECT_TRUE(firstDialogs.shown[0].text.startsWith(QStringLiteral("Не найдена папка карты")))
        << firstDialogs.shown[0].text.toStdString();
    EXPECT_EQ(firstDialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(secondDialogs.shown.isEmpty());
}

// Maximised on a full-HD screen the window gives its room to the list and the
// tree: the PGS and sensor buttons keep their design width.
TEST(startUp, MaximisedTheButtonsKeepTheirWidth)
{
    TempCard card;
    writeCatalogues(card);
    card.writeText(QStringLiteral("102.dat"), QString(QStringLiteral("0\n")).repeated(19));
    ScriptedDialogs dialogs;
    MainWindow form(dialogs);
    startUp(form, dialogs, card.path(QStringLiteral("naimen.dat")));
    form.findChild<QTabWidget *>(QStringLiteral("settingsTabs"))->setCurrentIndex(kConcentratorsTab);
    // The size is set directly instead of maximising, so it does not follow the screen the test
    // happens to run on.
    form.resize(1920, 1080);
    QCoreApplication::processEvents();

    const auto *concentrators = form.findChild<ConcentratorPage *>();
    // If the page had not grown with the window, buttons of unchanged width would prove nothing.
    ASSERT_GT(concentrators->width(), 1800);
    for (const char *name : {"pgsButtons", "sensorButtons"}) {
        SCOPED_TRACE(name);
        const auto *buttons = concentrators->findChild<ButtonGroup *>(QLatin1String(name));
        ASSERT_TRUE(buttons->isVisible());
        // The hint is the width the group asks for; being equal to it means that the layout gave
        // the buttons none of the extra room.
        EXPECT_EQ(buttons->width(), buttons->sizeHint().width());
        const QRect last = buttons->button(buttons->count() - 1)->geometry();
        // QRect::right() is the last column inside the rectangle, so in a group 200 pixels wide a
        // button reaching the edge ends at 199.
        EXPECT_EQ(last.right(), buttons->width() - 1); // the buttons fill their column and no more
    }
    // The other half of the rule: the room the buttons did not take has to reach the tree, leaving
    // fewer than 620 of the 1920 pixels for what stands beside it.
    EXPECT_GT(concentrators->findChild<QTreeView *>(QStringLiteral("elementTree"))->width(), 1300);
}
