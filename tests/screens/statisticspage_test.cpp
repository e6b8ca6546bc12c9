// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics/statisticspage.h"

#include "card/cp1251.h"
#include "faultyops.h"
#include "journalpagetest.h"
#include "scripteddialogs.h"
#include "tempcard.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Drives the statistics page through its widgets and checks the figures it draws, describes to
// screen readers and exports. The fixture puts two small day logs on a temporary card, opens it on
// the page and answers dialogs from a script; refresh() then sets the interval and waits for the
// results. The expected numbers follow from the lines of the two logs, so a change to either log
// has to be carried into the tests. The free helpers turn a chart into plain maps and lists, so
// that one expectation compares a whole chart.
const QDate kDay18(2015, 1, 18);
const QDate kDay19(2015, 1, 19);

// Day 18: A7 signals twice (acknowledged after 20 s and within the first
// second), B2 once and never acknowledged; a fault; an incoming call.
const QString kLog18 = QStringLiteral(
    "08:00:00 0 0 4 0\n"
    "10:00:00 2 3 2 1 A7 Подъезд 1\n"
    "10:00:20 2 3 2 2 A7 Подъезд 1\n"
    "11:00:00 2 4 2 1 B2 Лифт\n"
    "12:00:00 2 3 2 1 A7 Подъезд 1\n"
    "12:00:00 2 3 2 2 A7 Подъезд 1\n"
    "13:00:00 4 0 5 0\n"
    "14:00:00 2 3 1 1 r1.wav A7 Подъезд\n");
// Day 19: two outgoing calls.
const QString kLog19 = QStringLiteral(
    "09:00:00 2 3 1 0 r2.wav A7 Подъезд\n"
    "09:30:00 2 3 1 0 r3.wav B2 Лифт\n");

// Searches by side because the delays chart has two vertical axes, seconds on the left and signals
// on the right. With no axis on that side the result is empty and matches no expected title.
QString axisTitle(QChartView *view, Qt::Orientation orientation, Qt::Alignment side)
{
    for (QAbstractAxis *axis : view->chart()->axes(orientation)) {
        if (axis->alignment() == side)
            return axis->titleText();
    }
    return QString();
}

// label: values of every bar set of the chart.
QMap<QString, QList<qreal>> bars(QChartView *view)
{
    // Keyed by label, so comparing two maps ignores the order in which the sets were added;
    // legendNames() is what checks order. Of two sets with the same label the later would win.
    QMap<QString, QList<qreal>> bars;
    for (QAbstractSeries *series : view->chart()->series()) {
        if (auto *barSeries = qobject_cast<QAbstractBarSeries *>(series)) {
            for (QBarSet *set : barSeries->barSets()) {
                QList<qreal> values;
                for (int i = 0; i < set->count(); ++i)
                    values << set->at(i);
                bars[set->label()] = values;
            }
        }
    }
    return bars;
}

// The x of a point is the index of its bucket, so a line can have fewer points than the chart has
// buckets: QPointF(0, 20) is 20 s in the first one.
QMap<QString, QList<QPointF>> lines(QChartView *view)
{
    QMap<QString, QList<QPointF>> lines;
    for (QAbstractSeries *series : view->chart()->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series))
            lines[line->name()] = line->points();
    }
    return lines;
}

// The texts written on the chart's plot, in item order.
QStringList plotTexts(QChartView *view)
{
    QStringList texts;
    for (QGraphicsItem *item : view->chart()->childItems()) {
        // Graphics items need not be QObjects, hence dynamic_cast here and qobject_cast for the
        // series. Only direct children of the chart are looked at.
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            texts << text->text();
    }
    return texts;
}

QStringList legendNames(QChartView *view)
{
    QStringList names;
    for (QLegendMarker *marker : view->chart()->legend()->markers())
        names << marker->label();
    return names;
}

class StatisticsPageTest : public ::testing::Test
{
protected:
    // The logs go onto the card before cardOpened(), since the interval is preset from them. The
    // page gets a size and is shown so that its charts are laid out when a test clicks at a
    // position.
    void SetUp() override
    {
        card.writeText(QStringLiteral("15-01-18.log"), kLog18);
        card.writeText(QStringLiteral("15-01-19.log"), kLog19);
        page.cardOpened();
        page.resize(1000, 700);
        page.show();
    }

    // The object names tie the tests to the page: findChild() gives null when no widget of that
    // type has the name, and the callers use the pointer unchecked.
    QDateEdit *picker(const char *name) { return page.findChild<QDateEdit *>(QLatin1String(name)); }
    QChartView *chart(const char *name) { return page.findChild<QChartView *>(QLatin1String(name)); }
    QString totals() { return page.findChild<QLabel *>(QStringLiteral("totalsLabel"))->text(); }
    QPushButton *exportButton() { return page.findChild<QPushButton *>(QStringLiteral("exportButton")); }

    // The refresh runs off the interface thread, so this waits for its end; a caller can read the
    // figures as soon as it returns.
    void refresh(const QDate &first, const QDate &last)
    {
        picker("fromDate")->setDate(first);
        picker("toDate")->setDate(last);
        press(&page, QStringLiteral("refreshButton"));
        waitUntilRefreshed(&page);
    }

    // The page is built from the card and the dialogs, so it is declared after them and destroyed
    // before them.
    TempCard card;
    ScriptedDialogs dialogs;
    StatisticsPage page{card.card(), dialogs};
};

TEST_F(StatisticsPageTest, IntervalPresetToTheLogsAndNothingToExportBeforeTheFirstRefresh)
{
    EXPECT_EQ(picker("fromDate")->date(), kDay18);
    EXPECT_EQ(picker("toDate")->date(), kDay19);
    EXPECT_FALSE(exportButton()->isEnabled());
    EXPECT_TRUE(bars(chart("eventsChart")).isEmpty());
}

// The work runs off the interface thread: "Обновить" reads "Отмена" while it
// runs, and pressed then it stops the work and keeps the figures shown.
TEST_F(StatisticsPageTest, CancelStopsTheRefreshAndKeepsTheFiguresShown)
{
    refresh(kDay18, kDay19);
    const QString shown = totals();
    // Days 20 January onwards, 300 more logs, give the refresh enough work to be still running at
    // the second click. Each adds two calls, so a refresh that ran to its end would show 603 calls
    // instead of 3.
    for (int day = 0; day < 300; ++day)
        card.writeText(kDay19.addDays(1 + day).toString(QStringLiteral("yy-MM-dd.log")), kLog19);
    auto *button = page.findChild<QPushButton *>(QStringLiteral("refreshButton"));
    picker("toDate")->setDate(kDay19.addDays(300));
    // Clicked directly, not through refresh(), which would wait for the work to end and leave
    // nothing to cancel.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("Отмена"));
    EXPECT_FALSE(exportButton()->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("Обновить"));
    // Runs the event loop for a while, so that a late result of the cancelled work would reach the
    // page and show up in the expectations below.
    QTest::qWait(100);
    EXPECT_EQ(totals(), shown);
    EXPECT_TRUE(exportButton()->isEnabled());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(StatisticsPageTest, RefreshDrawsTheFourChartsAndTheTotalsLine)
{
    refresh(kDay18, kDay19);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Three signals and one fault make four events: neither the acknowledgements nor the 08:00:00
    // line count. The calls are one incoming on day 18 and two outgoing on day 19.
    EXPECT_EQ(totals(), QStringLiteral("Событий: 4 (сигналов датчиков: 3, неисправностей концентраторов: 1). "
                                       "Звонков: 3. Медиана времени ознакомления: 0 с."));
    EXPECT_TRUE(exportButton()->isEnabled());

    QChartView *events = chart("eventsChart");
    EXPECT_EQ(events->chart()->title(), QStringLiteral("События"));
    EXPECT_EQ(axisTitle(events, Qt::Horizontal, Qt::AlignBottom), QStringLiteral("По дням"));
    EXPECT_EQ(axisTitle(events, Qt::Vertical, Qt::AlignLeft), QStringLiteral("Событий"));
    EXPECT_EQ(legendNames(events),
              QStringList({QStringLiteral("Сигналы датчиков"), QStringLiteral("Неисправности концентраторов")}));
    // One value for each day of the interval, zeros included: everything here happened on day 18.
    EXPECT_EQ(bars(events), (QMap<QString, QList<qreal>>{{QStringLiteral("Сигналы датчиков"), {3, 0}},
                                                         {QStringLiteral("Неисправности концентраторов"), {1, 0}}}));

    EXPECT_EQ(bars(chart("callsChart")), (QMap<QString, QList<qreal>>{{QStringLiteral("Входящие"), {1, 0}},
                                                                    {QStringLiteral("Исходящие"), {0, 2}}}));

    // The two acknowledged signals took 20 s and 0 s. The median is the lower of the two, 0, and
    // the 90th percentile the higher, 20: both are delays that occurred, where interpolating would
    // give 10 and 18. B2, never acknowledged, is counted in the bar and not in the delays.
    QChartView *delays = chart("delaysChart");
    EXPECT_EQ(axisTitle(delays, Qt::Vertical, Qt::AlignLeft), QStringLiteral("Секунд"));
    EXPECT_EQ(axisTitle(delays, Qt::Vertical, Qt::AlignRight), QStringLiteral("Сигналов"));
    EXPECT_EQ(bars(delays), (QMap<QString, QList<qreal>>{{QStringLiteral("Без ознакомления"), {1, 0}}}));
    // Day 19 has no acknowledged signal: no point there.
    EXPECT_EQ(lines(delays), (QMap<QString, QList<QPointF>>{{QStringLiteral("Медиана, с"), {QPointF(0, 0)}},
                                                             {QStringLiteral("90-й процентиль, с"), {QPointF(0, 20)}}}));

    QChartView *addresses = chart("addressesChart");
    EXPECT_EQ(axisTitle(addresses, Qt::Horizontal, Qt::AlignBottom), QStringLiteral("Сигналов датчиков"));
    // The categories run from the bottom up, so the address with the most signals comes last and
    // is drawn on top.
    EXPECT_EQ(bars(addresses), (QMap<QString, QList<qreal>>{{QStringLiteral("Сигналы датчиков"), {1, 2}}}));
    EXPECT_EQ(plotTexts(addresses), QStringList({QStringLiteral("B2 — 1"), QStringLiteral("A7 — 2")}));
}

// A screen reader has each chart's title and largest values, the addresses
// by name, and the totals line by its name.
TEST_F(StatisticsPageTest, EachChartSummarisesItselfForScreenReaders)
{
    refresh(kDay18, kDay19);
    const std::pair<const char *, QString> cases[] = {
        {"eventsChart", QStringLiteral("События. Сигналы датчиков: наибольшее 3. Неисправности концентраторов: наибольшее 1")},
        {"callsChart", QStringLiteral("Звонки. Входящие: наибольшее 1. Исходящие: наибольшее 2")},
        {"delaysChart", QStringLiteral("Ознакомление с сигналами датчиков. Без ознакомления: наибольшее 1. "
                                       "Медиана, с: наибольшее 0. 90-й процентиль, с: наибольшее 20")},
        {"addressesChart", QStringLiteral("Адреса с наибольшим числом сигналов датчиков. Сигналы датчиков: A7 — 2, B2 — 1")},
    };
    for (const auto &[name, summary] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(chart(name)->accessibleName(), chart(name)->chart()->title());
        EXPECT_EQ(chart(name)->accessibleDescription(), summary);
    }
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("totalsLabel"))->accessibleName(), QStringLiteral("Итоги"));
}

// Day 18 lies in each of the intervals, so the same three signals must be found whatever the
// bucket.
TEST_F(StatisticsPageTest, BucketFollowsTheIntervalsLength)
{
    struct Case
    {
        QDate first, last;
        QString axisTitle;
        int buckets;
    };
    // In 2015 the first week is cut to Thursday to Sunday, 4 days; the other 361 days make 51 full
    // weeks and 4 days over, so 1 + 51 + 1 = 53. Three years give 3 * 12 = 36 months.
    const Case cases[] = {
        {kDay18, kDay18.addDays(6), QStringLiteral("По дням"), 7},                     // a week
        {QDate(2015, 1, 1), QDate(2015, 12, 31), QStringLiteral("По неделям (с понедельника)"), 53}, // a year
        {QDate(2015, 1, 1), QDate(2017, 12, 31), QStringLiteral("По месяцам"), 36},     // three years
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.axisTitle.toStdString());
        refresh(c.first, c.last);
        for (const char *name : {"eventsChart", "callsChart", "delaysChart"}) {
            EXPECT_EQ(axisTitle(chart(name), Qt::Horizontal, Qt::AlignBottom), c.axisTitle) << name;
            // Each set has a value for every bucket, empty ones too, or its bars would not line up
            // with the axis.
            for (const QList<qreal> &values : bars(chart(name)))
                EXPECT_EQ(values.size(), c.buckets) << name;
        }
        const QList<qreal> signalBars = bars(chart("eventsChart"))[QStringLiteral("Сигналы датчиков")];
        // Wider buckets may neither lose a signal nor count one twice.
        EXPECT_EQ(std::accumulate(signalBars.begin(), signalBars.end(), 0.0), 3);
    }
}

// A double click on an address's bar names the address and the interval the
// figures are of, even after the pickers moved on.
TEST_F(StatisticsPageTest, DoubleClickOnAnAddressBarChoosesIt)
{
    QSignalSpy chosen(&page, &StatisticsPage::addressChosen);
    refresh(kDay18, kDay19);
    // Moves the picker without a refresh: the signal must still carry day 18, the start of the
    // interval drawn.
    picker("fromDate")->setDate(kDay19);
    QChartView *view = chart("addressesChart");
    QChart *shown = view->chart();
    QAbstractSeries *series = shown->series().first();
    // The top bar is A7 with two signals: its middle at value 1, category 1.
    const QPointF inScene = shown->mapToScene(shown->mapToPosition(QPointF(1, 1), series));
    // The position goes from chart to scene to viewport coordinates; the viewport is the widget
    // that receives a graphics view's mouse events.
    const QPoint at = view->mapFromScene(inScene);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    // The plain click before the double click must not choose anything, so exactly one signal is
    // expected. It stops the test otherwise, as the lines below index into it.
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toDate(), kDay18);
    EXPECT_EQ(chosen[0][1].toDate(), kDay19);
    EXPECT_EQ(chosen[0][2].toString(), QStringLiteral("A7"));
}

TEST_F(StatisticsPageTest, ExportWritesFourPicturesAndTheFiguresToTheChosenFolder)
{
    refresh(kDay18, kDay19);
    press(&page, QStringLiteral("exportButton")); // the folder dialog cancelled
    QTemporaryDir folder;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());

    // Queued as the answer to the next folder dialog; the export above found the queue empty,
    // which counts as cancelling.
    dialogs.folders.enqueue(folder.path());
    press(&page, QStringLiteral("exportButton"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"acknowledgement.png", "addresses.png", "calls.png", "events.png", "statistics.csv"}));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Сохранено")}); // as every save confirms
    for (const char *name : {"acknowledgement.png", "addresses.png", "calls.png", "events.png"}) {
        const QImage picture(QDir(folder.path()).filePath(QLatin1String(name)));
        EXPECT_EQ(picture.size(), QSize(1000, 560)) << name;
        // The indexed copy carries a colour table, and a blank picture would need a single entry
        // in it.
        EXPECT_GT(picture.convertToFormat(QImage::Format_Indexed8).colorCount(), 2) << name << ": something drawn";
    }
    QFile csv(QDir(folder.path()).filePath(QStringLiteral("statistics.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = Cp1251::decode(csv.readAll()).split(QStringLiteral("\r\n"));
    // After the dates come signals, faults, incoming, outgoing and all calls, unacknowledged
    // signals, median and 90th percentile. Day 19 has no delays, so its last two fields are empty,
    // not 0. The total row takes its median and percentile over the whole interval.
    EXPECT_EQ(lines.mid(1, 3), QStringList({"18.01.15;18.01.2015;18.01.2015;3;1;1;0;1;1;0;20",
                                            "19.01.15;19.01.2015;19.01.2015;0;0;0;2;2;0;;",
                                            "Итого;18.01.2015;19.01.2015;3;1;1;2;3;1;0;20"}));
    // The empty last element shows that the file ends with a line break.
    EXPECT_EQ(lines.mid(5), QStringList({"Адрес;Сигналы датчиков", "A7;2", "B2;1", ""}));
}

// The five files of an export go together: a medium that fails on the fourth
// leaves the five of the previous export, and no temporary file beside them.
// A temporary file left by an export cut short earlier goes with the next
// export of the same file; another file's is not touched.
TEST_F(StatisticsPageTest, ExportReplacesAllFilesOrNone)
{
    refresh(kDay18, kDay19);
    QTemporaryDir folder;
    const QStringList files{"acknowledgement.png", "addresses.png", "calls.png", "events.png", "statistics.csv"};
    for (const QString &name : files) {
        QFile old(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QStringList debris{"~cw.statistics.csv.0badc0de.tmp", "~cw.other.csv.0badc0de.tmp"};
    // Opening for writing creates an empty file, closed again when the temporary QFile goes at the
    // end of the statement.
    for (const QString &name : debris)
        QFile(QDir(folder.path()).filePath(name)).open(QIODevice::WriteOnly);
    // Lists each file as name=1 while it still holds "old" and name=0 otherwise, so one comparison
    // covers both the set of files and whether each was replaced. The empty debris files read as 0
    // from the start.
    auto contents = [&] {
        QStringList all;
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(QDir(folder.path()).filePath(name));
            all << name + u'=' + QString::number(file.open(QIODevice::ReadOnly) && file.readAll() == "old");
        }
        all.sort();
        return all;
    };
    const QStringList before = contents();
    {
        // Fails the fourth write call alone, with the error of a full medium. The fault lasts as
        // long as this object, so the block ends before the export is tried again.
        FaultyOps fourthWrite(4, FaultyOps::kNoSpace, FaultyOps::kWriteCall);
        dialogs.folders.enqueue(folder.path());
        press(&page, QStringLiteral("exportButton"));
    }
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(FaultyOps::reason(FaultyOps::kNoSpace)))
        << dialogs.shown[0].text.toStdString();
    // The snapshot includes both debris files, so a failed export must leave even the old
    // temporary file of statistics.csv in place.
    EXPECT_EQ(contents(), before);

    dialogs.folders.enqueue(folder.path());
    press(&page, QStringLiteral("exportButton"));
    // Of the two debris files only the one for other.csv, which the export does not write, may
    // remain.
    QStringList after{QStringLiteral("~cw.other.csv.0badc0de.tmp=0")};
    for (const QString &name : files)
        after << name + QStringLiteral("=0"); // new
    after.sort();
    EXPECT_EQ(contents(), after);
}

TEST_F(StatisticsPageTest, SkippedLinesOfBothJournalsAreReportedOnce)
{
    card.writeText(QStringLiteral("15-01-19.log"), kLog19 + QStringLiteral("1x:00:00 2 3 2 1 A7 x\n1y:00:00 2 3 1 2\n"));
    refresh(kDay18, kDay19);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Пропущены строки журнала, время которых не читается: 2.\r\n"
                                                    "15-01-19.log, строка 3: 1x:00:00 2 3 2 1 A7 x\r\n"
                                                    "15-01-19.log, строка 4: 1y:00:00 2 3 1 2"));
}

} // namespace
