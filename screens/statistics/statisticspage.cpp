// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/statistics/statisticspage.h"

#include "card/savefile.h"
#include "journals/journalstats.h"
#include "screens/common/datepicker.h"
#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"
#include "screens/common/journalcontrols.h"
#include "screens/common/pagekeys.h"
#include "screens/common/waitcursor.h"
#include "screens/common/workprogress.h"
#include "screens/statistics/statscharts.h"

#include <QBuffer>
#include <QChartView>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QSize kExportSize(1000, 560);
// Long enough for the chart just made to be laid out and painted, and for
// anything else waiting, before the next one.
constexpr int kChartPause = 16; // ms
const char *const kExportCaption = QT_TRANSLATE_NOOP("StatisticsPage", "Папка для экспорта статистики");
const QString kCsvName = QStringLiteral("statistics.csv");
const QString kEventsPng = QStringLiteral("events.png");
const QString kCallsPng = QStringLiteral("calls.png");
const QString kDelaysPng = QStringLiteral("acknowledgement.png");
const QString kAddressesPng = QStringLiteral("addresses.png");

QChartView *makeChartView(QWidget *parent, const QString &name, const QString &title)
{
    auto *view = new QChartView(parent);
    view->setObjectName(name);
    view->setAccessibleName(title);
    // The view takes the focus and carries the chart's name and summary; its
    // drawing area, focusable of its own, would be reached without them.
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString totalsText(const JournalStats &stats)
{
    const BucketFigures &total = stats.total;
    const QString median = total.medianDelay ? StatisticsPage::tr("%1 с").arg(*total.medianDelay)
                                             : StatisticsPage::tr("нет ознакомленных сигналов");
    return StatisticsPage::tr("Событий: %1 (сигналов датчиков: %2, неисправностей концентраторов: %3). "
                              "Звонков: %4. Медиана времени ознакомления: %5.")
        .arg(total.sensorSignals + total.faults)
        .arg(total.sensorSignals)
        .arg(total.faults)
        .arg(total.calls)
        .arg(median);
}

} // namespace

StatisticsPage::StatisticsPage(const Card &card, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_card(card)
    , m_dialogs(dialogs)
    , m_task(dialogs)
{
    setUpControls();
    onUserAction(m_dialogs, m_refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    onUserAction(m_dialogs, m_exportButton, &QPushButton::clicked, this, [this] { exportStatistics(); });
    addRefreshKeys(m_refreshButton);
    connect(&m_task, &BackgroundTask::progressed, m_workProgress,
            [this](int done, int total) { m_workProgress->showProgress(WorkProgress::daysRead(), done, total); });
    connect(&m_task, &BackgroundTask::finished, this, [this] {
        if (!m_nextChart.isActive()) // the last chart shown ends the work
            workEnded();
    });
    m_nextChart.setSingleShot(true);
    m_nextChart.setInterval(kChartPause);
    connect(&m_nextChart, &QTimer::timeout, this, &StatisticsPage::showNextChart);
}

StatisticsPage::~StatisticsPage() = default;

void StatisticsPage::setUpControls()
{
    m_eventsChart = makeChartView(this, QStringLiteral("eventsChart"), eventsChartTitle());
    m_callsChart = makeChartView(this, QStringLiteral("callsChart"), callsChartTitle());
    m_delaysChart = makeChartView(this, QStringLiteral("delaysChart"), delaysChartTitle());
    m_addressesChart = makeChartView(this, QStringLiteral("addressesChart"), addressesChartTitle());
    m_totalsLabel = new QLabel(tr("Графики строятся по кнопке «Обновить»."), this);
    m_totalsLabel->setObjectName(QStringLiteral("totalsLabel"));
    m_totalsLabel->setAccessibleName(tr("Итоги"));
    m_totalsLabel->setWordWrap(true); // long figures must not widen the window
    // The totals take two lines at the design size: room for them from the
    // start, so that their coming does not lay the charts out again.
    m_totalsLabel->setMinimumHeight(2 * m_totalsLabel->fontMetrics().lineSpacing());
    m_intervalBox = new QGroupBox(this);
    m_intervalBox->setObjectName(QStringLiteral("intervalBox"));
    m_workProgress = new WorkProgress(m_intervalBox);
    m_fromDate = makeDatePicker(m_intervalBox, QStringLiteral("fromDate"));
    m_toDate = makeDatePicker(m_intervalBox, QStringLiteral("toDate"));
    m_exportButton = makeButton(tr("Экспорт"), m_intervalBox, QStringLiteral("exportButton"));
    m_exportButton->setEnabled(false); // until there are figures
    m_refreshButton = makeButton(refreshButtonText(), m_intervalBox, QStringLiteral("refreshButton"));
    nameIntervalPickers(m_fromDate, m_toDate);
    layOutControls();

    setTabChain({m_fromDate, m_toDate, m_exportButton, m_refreshButton});
}

// The charts take what the page grows by; the totals and the box of
// controls keep their height, the controls their size.
void StatisticsPage::layOutControls()
{
    auto *intervalLabel = new QLabel(intervalCaption(), m_intervalBox);
    intervalLabel->setObjectName(QStringLiteral("intervalLabel"));
    intervalLabel->setBuddy(m_fromDate);
    auto *charts = new QGridLayout;
    charts->addWidget(m_eventsChart, 0, 0);
    charts->addWidget(m_callsChart, 0, 1);
    charts->addWidget(m_delaysChart, 1, 0);
    charts->addWidget(m_addressesChart, 1, 1);
    auto *controls = new QHBoxLayout(m_intervalBox);
    controls->addWidget(intervalLabel);
    controls->addWidget(m_fromDate);
    controls->addWidget(m_toDate);
    controls->addWidget(makeIntervalWarning(m_fromDate, m_toDate, m_intervalBox));
    // The bar comes and goes beside the controls, in a row whose height the
    // buttons set: the charts, laid out again at every size of the page,
    // keep theirs.
    controls->addStretch();
    controls->addWidget(m_workProgress, 1);
    controls->addWidget(m_exportButton);
    controls->addWidget(m_refreshButton);
    auto *page = new QVBoxLayout(this);
    page->addLayout(charts, 1);
    page->addWidget(m_totalsLabel);
    page->addWidget(m_intervalBox);
}

void StatisticsPage::cardOpened()
{
    presetInterval(m_card, m_fromDate, m_toDate);
}

// "Обновить" starts the work; pressed again while it runs ("Отмена") it stops
// the work and the figures shown stay. Pressed while the new figures are
// being shown, it shows the rest of them at once.
void StatisticsPage::refresh()
{
    if (m_task.isRunning()) {
        m_task.cancel();
        workEnded();
        return;
    }
    if (m_nextChart.isActive()) {
        while (showNextChart()) {
        }
        return;
    }
    const QDate first = m_fromDate->takeDate();
    const QDate last = m_toDate->takeDate();
    if (first > last) // told beside the pickers
        return;
    m_task.start(
        [card = m_card, first, last](TaskControl &control) {
            return std::make_shared<const JournalStats>(
                buildJournalStats(card, first, last, control.assemblyControl()));
        },
        [this](std::shared_ptr<const JournalStats> stats) { showStats(std::move(stats)); });
    m_refreshButton->setText(cancelButtonText());
    m_exportButton->setEnabled(false);
    m_workProgress->workStarted();
}

void StatisticsPage::workEnded()
{
    m_workProgress->workEnded();
    m_refreshButton->setText(refreshButtonText());
    m_exportButton->setEnabled(bool(m_stats));
}

// A chart takes milliseconds to make, lay out and paint: the charts are shown
// one at a time, each painted before the next is made, then the totals and
// the end of the work.
void StatisticsPage::showStats(std::shared_ptr<const JournalStats> stats)
{
    m_stats = std::move(stats);
    m_chartsShown = 0;
    showNextChart();
}

// False once the last step is done; otherwise the next follows by itself.
bool StatisticsPage::showNextChart()
{
    const JournalStats &shown = *m_stats;
    switch (m_chartsShown++) {
    case 0:
        setChart(m_eventsChart, eventsChart(shown));
        break;
    case 1:
        setChart(m_callsChart, callsChart(shown));
        break;
    case 2:
        setChart(m_delaysChart, delaysChart(shown));
        break;
    case 3:
        setChart(m_addressesChart, addressesChart(shown, [this, figures = m_stats](const QString &address) {
                     emit addressChosen(figures->first, figures->last, address);
                 }));
        break;
    default:
        // On a turn of its own: the page's layout changes, so every chart is
        // laid out and painted again.
        m_nextChart.stop();
        m_totalsLabel->setText(totalsText(shown));
        workEnded();
        reportSkippedLines(m_dialogs, shown.report);
        return false;
    }
    m_nextChart.start();
    return true;
}

// The view takes the new chart; the one it held is deleted once replaced.
void StatisticsPage::setChart(QChartView *view, std::unique_ptr<QChart> chart)
{
    const std::unique_ptr<QChart> previous(view->chart());
    view->setAccessibleDescription(chartSummary(*chart));
    view->setChart(chart.release());
}

void StatisticsPage::exportStatistics()
{
    const QString folder = m_dialogs.folderName(tr(kExportCaption));
    if (folder.isEmpty())
        return;
    const WaitCursor wait;
    const QDir target(folder);
    const JournalStats &stats = *m_stats;
    std::pair<QString, std::unique_ptr<QChart>> charts[] = {
        {kEventsPng, eventsChart(stats)},
        {kCallsPng, callsChart(stats)},
        {kDelaysPng, delaysChart(stats)},
        {kAddressesPng, addressesChart(stats)},
    };
    QList<FileContents> files;
    for (auto &[name, chart] : charts)
        files.append({CardPath(target.filePath(name)), pngBytes(renderChart(std::move(chart), kExportSize))});
    files.append({CardPath(target.filePath(kCsvName)), statsCsvBytes(stats)});
    replaceFiles(files); // a figure never left beside the charts of another export
    confirmSaved(m_dialogs);
}
