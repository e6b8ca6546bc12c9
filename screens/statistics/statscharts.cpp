// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics/statscharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// The translation context of the charts' texts.
class StatsCharts
{
    Q_DECLARE_TR_FUNCTIONS(StatsCharts)
};

constexpr int kMostLabels = 7; // bucket labels along an axis, so that they do not overlap
constexpr int kMostTicks = 5;  // steps up a counting axis
constexpr int kTitlePixels = 12;
constexpr int kTextPixels = 10;
constexpr int kMargin = 2;
constexpr double kHalfBucket = 0.5;
constexpr double kBarWidth = 0.8; // of a bucket
const QColor kUnacknowledgedColour(230, 120, 100, 140); // light, so that the delay lines show through
const QColor kAddressBarColour(150, 200, 235);          // light, under dark text
constexpr qreal kAboveSeries = 10;
constexpr qreal kTextIndent = 4;
constexpr int kSummaryCategories = 3; // the bars a chart's summary names

QFont fontOfPixels(int pixels, bool bold = false)
{
    // Sized in pixels, not points, so the text does not grow or shrink with the resolution of the
    // device.
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

std::unique_ptr<QChart> newChart(const QString &title)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    chart->setTitleFont(fontOfPixels(kTitlePixels, true));
    chart->setMargins(QMargins(kMargin, kMargin, kMargin, kMargin));
    // The chart's layout has margins of its own besides those set above; both are cut so that the
    // plot gets the room.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(fontOfPixels(kTextPixels));
    return chart;
}

void styleAxis(QAbstractAxis *axis, const QString &title)
{
    axis->setTitleText(title);
    axis->setTitleFont(fontOfPixels(kTextPixels, true));
    axis->setLabelsFont(fontOfPixels(kTextPixels));
}

// 1, 2 or 5 times a power of ten: the least such step that reaches max in
// kMostTicks steps.
int niceStep(int max)
{
    // Tries 1, 2, 5, 10, 20, 50 ... in rising order, so the first step that fits is the least. For
    // max 37, 5 reaches only 25 and 10 reaches 50, so the step is 10; for max 0 it is 1.
    for (int power = 1;; power *= 10) {
        for (const int step : {power, 2 * power, 5 * power}) {
            // Multiplied in 64 bits: near the top of int the step can be 500 000 000, and five of
            // those no longer fit an int.
            if (qint64(step) * kMostTicks >= max)
                return step;
        }
    }
}

// A counting axis from 0 to at least max, ticks at whole numbers.
QValueAxis *countAxis(const QString &title, int max)
{
    auto *axis = new QValueAxis;
    styleAxis(axis, title);
    const int step = niceStep(max);
    // Rounds max up to a whole number of steps: 37 with step 10 gives (37 + 9) / 10 = 4 steps, so
    // the axis ends at 40. With max 0 the lower bound of one step keeps the range 0 to 1 instead
    // of empty.
    axis->setRange(0, std::max(1, (max + step - 1) / step) * step);
    // Dynamic ticks lie at the anchor plus multiples of the interval; as both are whole, "%d"
    // shows them without rounding.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

// Five characters at most, so that the labels fit a small chart: the
// interval's pickers tell the year of a day or a week.
QString axisLabel(StatsBucket bucket, const BucketFigures &figures)
{
    switch (bucket) {
    case StatsBucket::Month:
        return figures.first.toString(QStringLiteral("MM.yy"));
    case StatsBucket::Year:
        return figures.first.toString(QStringLiteral("yyyy"));
    default:
        return figures.first.toString(QStringLiteral("dd.MM"));
    }
}

// The buckets along the bottom: bucket i at i, every few labelled.
QCategoryAxis *bucketAxis(const JournalStats &stats)
{
    auto *axis = new QCategoryAxis;
    styleAxis(axis, bucketAxisTitle(stats.bucket));
    const int count = int(stats.buckets.size());
    // A bar is centred on its index, so the range goes half a bucket beyond the first and the
    // last: three buckets give -0.5 to 2.5. With no buckets it is still one bucket wide.
    axis->setRange(-kHalfBucket, std::max(1, count) - kHalfBucket);
    // A category label otherwise stands in the middle of its span; here it must stand at the value
    // itself, under bar i.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Rounded up, so that there are never more than kMostLabels labels: 31 buckets give 37 / 7 = 5
    // and labels at 0, 5 ... 30, seven in all; 8 buckets give a step of 2 and four labels.
    const int step = std::max(1, (count + kMostLabels - 1) / kMostLabels);
    for (int i = 0; i < count; i += step)
        axis->append(axisLabel(stats.bucket, stats.buckets[i]), i);
    return axis;
}

QBarSet *barSet(const QString &name, const JournalStats &stats, int BucketFigures::*figure)
{
    // One value for each bucket, zeros included: the position in the set is the bucket's index,
    // which is what lines the bars up with bucketAxis and delayLine.
    auto *set = new QBarSet(name);
    for (const BucketFigures &b : stats.buckets)
        set->append(b.*figure);
    return set;
}

int largest(const JournalStats &stats, std::initializer_list<int BucketFigures::*> figures)
{
    int most = 0;
    for (const BucketFigures &b : stats.buckets) {
        // The figures are added up within a bucket because stacked bars reach their sum: buckets
        // of 3 + 4 and 5 + 1 give 7. With a single figure this is its plain maximum.
        int sum = 0;
        for (int BucketFigures::*figure : figures)
            sum += b.*figure;
        most = std::max(most, sum);
    }
    return most;
}

// Two figures of each bucket as stacked bars.
std::unique_ptr<QChart> stackedChart(const JournalStats &stats, const QString &title, const QString &countTitle,
                                     std::pair<QString, int BucketFigures::*> lower,
                                     std::pair<QString, int BucketFigures::*> upper)
{
    auto chart = newChart(title);
    auto *series = new QStackedBarSeries;
    series->setBarWidth(kBarWidth);
    series->append(barSet(lower.first, stats, lower.second));
    series->append(barSet(upper.first, stats, upper.second));
    chart->addSeries(series);
    QAbstractAxis *buckets = bucketAxis(stats);
    QAbstractAxis *counts = countAxis(countTitle, largest(stats, {lower.second, upper.second}));
    chart->addAxis(buckets, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    // attachAxis works only once both the series and the axis are in the chart, hence addSeries
    // and addAxis before it.
    series->attachAxis(buckets);
    series->attachAxis(counts);
    return chart;
}

// The buckets that have the delay, as a line.
QLineSeries *delayLine(const QString &name, const JournalStats &stats, std::optional<int> BucketFigures::*delay)
{
    auto *line = new QLineSeries;
    line->setName(name);
    // A lone bucket with a delay makes no line segment; its point is then all there is to see.
    line->setPointsVisible(true);
    // A bucket without the delay adds no point, rather than a zero that would read as an instant
    // answer; the line runs straight on to the next bucket that has one. The x stays the bucket's
    // index, so the gap does not shift later points.
    for (int i = 0; i < stats.buckets.size(); ++i) {
        if (const std::optional<int> &seconds = stats.buckets[i].*delay)
            line->append(i, *seconds);
    }
    return line;
}

// texts[i] at the start of bar i, kept there as the plot area changes. The
// texts are the chart's children and let clicks through to the bars.
void writeOnBars(QChart *chart, QAbstractSeries *series, const QStringList &texts)
{
    QVector<QGraphicsSimpleTextItem *> items;
    for (const QString &text : texts) {
        auto *item = new QGraphicsSimpleTextItem(text, chart);
        item->setFont(fontOfPixels(kTextPixels));
        item->setAcceptedMouseButtons(Qt::NoButton);
        item->setZValue(kAboveSeries);
        items.append(item);
    }
    // A position holds for one plot area only, so the texts are placed when the layout sets it,
    // not here. The captured pointers stay good as long as the handler can run: the chart is its
    // context and the parent of the items.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, series, items](const QRectF &plot) {
        for (int i = 0; i < items.size(); ++i) {
            // Bar i is centred at i along the categories. Only the y of the mapped point is used;
            // taking off half the text's height centres the text on the bar.
            const qreal middle = chart->mapToPosition(QPointF(0, i), series).y();
            items[i]->setPos(plot.left() + kTextIndent, middle - items[i]->boundingRect().height() / 2);
        }
    });
}

// The named categories along which the bars lie, if any.
QBarCategoryAxis *barCategories(QAbstractBarSeries *bars)
{
    // Null for bars along the buckets: their QCategoryAxis is a different class from
    // QBarCategoryAxis, so the cast fails. chartSummary tells the two kinds of bars apart by this.
    for (QAbstractAxis *axis : bars->attachedAxes()) {
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            return categories;
    }
    return nullptr;
}

QString largestText(const QString &name, std::optional<qreal> most)
{
    return most ? StatsCharts::tr("%1: наибольшее %2").arg(name).arg(*most) : StatsCharts::tr("%1: нет данных").arg(name);
}

QString largestOf(const QString &name, const QBarSet &set)
{
    std::optional<qreal> most;
    // The first value starts the maximum, so a set of zeros gives 0, and only an empty set is left
    // without a value and reported as having no data.
    for (int i = 0; i < set.count(); ++i)
        most = std::max(most.value_or(set.at(i)), set.at(i));
    return largestText(name, most);
}

QString largestOf(const QString &name, const QXYSeries &line)
{
    std::optional<qreal> most;
    // The y is the delay; the x is only the bucket's index.
    for (const QPointF &point : line.points())
        most = std::max(most.value_or(point.y()), point.y());
    return largestText(name, most);
}

// The categories of the largest bars, largest first, with their values.
QString largestCategories(const QBarSet &set, const QStringList &categories)
{
    // Indices into the set, sorted in place of the values so that each keeps its category. The
    // shorter of the two lists sets the count, so neither is read past its end.
    QVector<int> order(std::min(set.count(), int(categories.size())));
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal bars keep the order of the set: values 4, 9, 9 give indices 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&set](int a, int b) { return set.at(a) > set.at(b); });
    QStringList named;
    for (int i = 0; i < std::min(int(order.size()), kSummaryCategories); ++i)
        named << QStringLiteral("%1 — %2").arg(categories[order[i]]).arg(set.at(order[i]));
    return named.isEmpty() ? largestText(set.label(), std::nullopt) : QStringLiteral("%1: %2").arg(set.label(), named.join(QStringLiteral(", ")));
}

} // namespace

QString eventsChartTitle()
{
    return StatsCharts::tr("События");
}

QString callsChartTitle()
{
    return StatsCharts::tr("Звонки");
}

QString delaysChartTitle()
{
    return StatsCharts::tr("Ознакомление с сигналами датчиков");
}

QString addressesChartTitle()
{
    return StatsCharts::tr("Адреса с наибольшим числом сигналов датчиков");
}

QString chartSummary(const QChart &chart)
{
    QStringList parts{chart.title()};
    for (QAbstractSeries *series : chart.series()) {
        // Stacked, plain and horizontal bars all come under QAbstractBarSeries. Where the
        // categories have names the largest few are told by name, otherwise only the largest value
        // of each set.
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            QBarCategoryAxis *categories = barCategories(bars);
            for (const QBarSet *set : bars->barSets())
                parts << (categories ? largestCategories(*set, categories->categories()) : largestOf(set->label(), *set));
        } else if (const auto *line = qobject_cast<const QXYSeries *>(series)) {
            parts << largestOf(line->name(), *line);
        }
    }
    return parts.join(QStringLiteral(". "));
}

QString bucketAxisTitle(StatsBucket bucket)
{
    switch (bucket) {
    case StatsBucket::Day:
        return StatsCharts::tr("По дням");
    case StatsBucket::Week:
        return StatsCharts::tr("По неделям (с понедельника)");
    case StatsBucket::Month:
        return StatsCharts::tr("По месяцам");
    case StatsBucket::Year:
        return StatsCharts::tr("По годам");
    }
    return QString();
}

std::unique_ptr<QChart> eventsChart(const JournalStats &stats)
{
    return stackedChart(stats, eventsChartTitle(), StatsCharts::tr("Событий"),
                        {StatsCharts::tr("Сигналы датчиков"), &BucketFigures::sensorSignals},
                        {StatsCharts::tr("Неисправности концентраторов"), &BucketFigures::faults});
}

std::unique_ptr<QChart> callsChart(const JournalStats &stats)
{
    return stackedChart(stats, callsChartTitle(), StatsCharts::tr("Звонков"),
                        {StatsCharts::tr("Входящие"), &BucketFigures::incoming},
                        {StatsCharts::tr("Исходящие"), &BucketFigures::outgoing});
}

std::unique_ptr<QChart> delaysChart(const JournalStats &stats)
{
    auto chart = newChart(delaysChartTitle());
    auto *never = new QBarSeries;
    QBarSet *neverSet = barSet(StatsCharts::tr("Без ознакомления"), stats, &BucketFigures::unacknowledged);
    neverSet->setColor(kUnacknowledgedColour);
    never->append(neverSet);
    chart->addSeries(never);
    QLineSeries *median = delayLine(StatsCharts::tr("Медиана, с"), stats, &BucketFigures::medianDelay);
    QLineSeries *high = delayLine(StatsCharts::tr("90-й процентиль, с"), stats, &BucketFigures::delay90);
    chart->addSeries(median);
    chart->addSeries(high);

    QAbstractAxis *buckets = bucketAxis(stats);
    // The scale of the seconds comes from delay90 alone, which relies on a bucket's median never
    // being above it. Buckets without a delay count as 0.
    int slowest = 0;
    for (const BucketFigures &b : stats.buckets)
        slowest = std::max(slowest, b.delay90.value_or(0));
    QAbstractAxis *seconds = countAxis(StatsCharts::tr("Секунд"), slowest);
    QAbstractAxis *counts = countAxis(StatsCharts::tr("Сигналов"), largest(stats, {&BucketFigures::unacknowledged}));
    chart->addAxis(buckets, Qt::AlignBottom);
    chart->addAxis(seconds, Qt::AlignLeft);
    chart->addAxis(counts, Qt::AlignRight);
    // The bars and the lines share the buckets but not the units: the counts are read on the right
    // axis, the seconds on the left. A series attached to the other's axis would be drawn to the
    // wrong scale.
    never->attachAxis(buckets);
    never->attachAxis(counts);
    median->attachAxis(buckets);
    median->attachAxis(seconds);
    high->attachAxis(buckets);
    high->attachAxis(seconds);
    return chart;
}

std::unique_ptr<QChart> addressesChart(const JournalStats &stats,
                                       const std::function<void(const QString &)> &onChosen)
{
    auto chart = newChart(addressesChartTitle());
    auto *set = new QBarSet(StatsCharts::tr("Сигналы датчиков"));
    set->setColor(kAddressBarColour);
    // Bars go upward from the first category: the most signals last, so on top.
    QStringList shown;
    QStringList texts;
    // The set, shown and texts are filled in the same pass, so one index means the same address in
    // all three; the click handler and writeOnBars depend on it. Addresses with 9, 5 and 2 signals
    // become bars 0, 1, 2 with 2, 5 and 9.
    for (auto it = stats.topAddresses.crbegin(); it != stats.topAddresses.crend(); ++it) {
        set->append(it->sensorSignals);
        shown << it->address;
        texts << QStringLiteral("%1 — %2").arg(it->address).arg(it->sensorSignals);
    }
    if (onChosen) {
        // The handler keeps copies of the list and of onChosen, so it needs neither stats nor the
        // caller's function object later. It goes with the chart, its context.
        QObject::connect(set, &QBarSet::doubleClicked, chart.get(), [shown, onChosen](int index) {
            if (index >= 0 && index < shown.size())
                onChosen(shown[index]);
        });
    }
    auto *series = new QHorizontalBarSeries;
    series->setBarWidth(kBarWidth);
    series->append(set);
    chart->addSeries(series);
    // The addresses are written on the bars instead of beside them: a small
    // chart elides axis labels, and their title with them.
    auto *addresses = new QBarCategoryAxis;
    addresses->append(shown);
    addresses->setLabelsVisible(false);
    // The first address is taken to have the most signals, in line with the order the bars rely
    // on. An empty list gives 0, which countAxis turns into a range of 0 to 1.
    const int most = stats.topAddresses.isEmpty() ? 0 : stats.topAddresses.first().sensorSignals;
    QAbstractAxis *counts = countAxis(StatsCharts::tr("Сигналов датчиков"), most);
    chart->addAxis(counts, Qt::AlignBottom);
    chart->addAxis(addresses, Qt::AlignLeft);
    series->attachAxis(counts);
    series->attachAxis(addresses);
    // After the axes are attached, because the texts are placed by mapping through the series, and
    // before the chart is first laid out, so that the first change of the plot area is not missed.
    writeOnBars(chart.get(), series, texts);
    return chart;
}

QImage renderChart(std::unique_ptr<QChart> chart, const QSize &size)
{
    QGraphicsScene scene; // owns the chart from here on
    QChart *drawn = chart.release();
    scene.addItem(drawn);
    // No view is there to size the chart, so it gets the size of the picture here.
    drawn->setGeometry(QRectF(QPointF(), size));
    // A layout is otherwise done on a later turn of the event loop, and the chart is gone by then.
    // Done now, it sets the plot area, and with it the places of the texts on the bars, before the
    // scene is drawn.
    drawn->layout()->activate();
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever the chart leaves unpainted would show as
    // noise.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target are the same rectangle, so one scene unit is one pixel and the fonts keep
    // their pixel sizes in the picture.
    scene.render(&painter, QRectF(QPointF(), size), QRectF(QPointF(), size));
    return image;
}
