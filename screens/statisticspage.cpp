/*
 * Draws four charts for a range of days and exports the same figures as PNG images and a CSV file.
 * A press of the refresh button reads the two dates and hands them to a task; the task's result
 * comes back in a callback that stores the figures, redraws the charts and the totals line, and
 * puts the buttons back. The stored figures are shared by the display, the address chart's handler
 * and the export, so an export matches what is shown even if the dates in the pickers have changed
 * since. Export is possible only while figures are held and no work is running.
 */
#include "statisticspage.h"

#include "dialogs.h"
#include "errorreport.h"
#include "journal.h"
#include "journalcontrols.h"
#include "journalstats.h"
#include "savefile.h"
#include "statscharts.h"
#include "waitcursor.h"
#include "workprogress.h"

#include <QBuffer>
#include <QChartView>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QSize kButtonSize(103, 25);
const QSize kPickerSize(103, 21);
const QSize kExportSize(1000, 560);
const QString kExportCaption = QStringLiteral("Папка для экспорта статистики");
const QString kCsvName = QStringLiteral("statistics.csv");
const QString kEventsPng = QStringLiteral("events.png");
const QString kCallsPng = QStringLiteral("calls.png");
const QString kDelaysPng = QStringLiteral("acknowledgement.png");
const QString kAddressesPng = QStringLiteral("addresses.png");

QChartView *makeChartView(QWidget *parent, const QString &name)
{
    auto *view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QPushButton *makeButton(const QString &text, QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(kButtonSize);
    return button;
}

// The array is declared before the buffer that writes into it, so it outlives the buffer. Encoding
// in memory lets the caller hand the whole file contents to replaceFile at once.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Events are the sum of sensor signals and faults, with calls counted apart: 5 signals and 2
// faults give 7 events whatever the number of calls. The median is optional and is replaced by
// words when there is none.
QString totalsText(const JournalStats &stats)
{
    const BucketFigures &total = stats.total;
    const QString median = total.medianDelay ? QStringLiteral("%1 с").arg(*total.medianDelay)
                                             : QStringLiteral("нет ознакомленных сигналов");
    // Each arg() fills the lowest marker still left, so the calls must keep the order of the
    // numbers in the text.
    return QStringLiteral("Событий: %1 (сигналов датчиков: %2, неисправностей концентраторов: %3). "
                          "Звонков: %4. Медиана времени ознакомления: %5.")
        .arg(total.sensorSignals + total.faults)
        .arg(total.sensorSignals)
        .arg(total.faults)
        .arg(total.calls)
        .arg(median);
}

} // namespace

StatisticsPage::StatisticsPage(QWidget *parent)
    : QWidget(parent)
{
    // The controls must exist before the connections below, which use the buttons and the progress
    // widget as sender or context.
    setUpControls();
    connect(btn1, &QPushButton::clicked, this, [this] { guarded([this] { btn1Click(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { guarded([this] { btnSaveClick(); }); });
    connect(&m_task, &BackgroundTask::progressed, pbWork,
            [this](int done, int total) { pbWork->showProgress(WorkProgress::kDaysRead, done, total); });
    connect(&m_task, &BackgroundTask::finished, this, &StatisticsPage::workEnded);
}

StatisticsPage::~StatisticsPage() = default;

void StatisticsPage::setUpControls()
{
    chtEvents = makeChartView(this, QStringLiteral("chtEvents"));
    chtCalls = makeChartView(this, QStringLiteral("chtCalls"));
    chtDelays = makeChartView(this, QStringLiteral("chtDelays"));
    chtAddresses = makeChartView(this, QStringLiteral("chtAddresses"));
    lblTotals = new QLabel(QStringLiteral("Графики строятся по кнопке «Обновить»."), this);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    lblTotals->setWordWrap(true); // long figures must not widen the window
    pbWork = new WorkProgress(this);
    grp1 = new QGroupBox(this);
    lbl2 = new QLabel(QStringLiteral("Интервал (с ... по)"), grp1);
    dtp1 = makeDatePicker(grp1, QStringLiteral("dtp1"));
    dtp2 = makeDatePicker(grp1, QStringLiteral("dtp2"));
    dtp1->setFixedSize(kPickerSize);
    dtp2->setFixedSize(kPickerSize);
    btnSave = makeButton(QStringLiteral("Экспорт"), grp1, QStringLiteral("btnSave"));
    btnSave->setEnabled(false); // until there are figures
    btn1 = makeButton(kRefreshCaption, grp1, QStringLiteral("btn1"));

    auto *charts = new QGridLayout;
    charts->addWidget(chtEvents, 0, 0);
    charts->addWidget(chtCalls, 0, 1);
    charts->addWidget(chtDelays, 1, 0);
    charts->addWidget(chtAddresses, 1, 1);
    auto *controls = new QHBoxLayout(grp1);
    controls->addWidget(lbl2);
    controls->addWidget(dtp1);
    controls->addWidget(dtp2);
    controls->addStretch();
    controls->addWidget(btnSave);
    controls->addWidget(btn1);
    auto *page = new QVBoxLayout(this);
    // The stretch of 1 gives spare height to the charts; the rows below keep their own.
    page->addLayout(charts, 1);
    page->addWidget(pbWork);
    page->addWidget(lblTotals);
    page->addWidget(grp1);

    // Each call links just one pair, so together they make the chain dtp1, dtp2, btnSave, btn1.
    setTabOrder(dtp1, dtp2);
    setTabOrder(dtp2, btnSave);
    setTabOrder(btnSave, btn1);
}

// Only the pickers are preset here: no work starts, and figures already held stay as they are.
void StatisticsPage::cardOpened()
{
    J = std::make_unique<CardLogs>();
    presetInterval(*J, dtp1, dtp2);
}

// "Обновить" starts the work; pressed again while it runs ("Отмена") it stops
// the work and the figures shown stay.
void StatisticsPage::btn1Click()
{
    if (m_task.isRunning()) {
        m_task.cancel();
        // The page is put back at once. m_stats is untouched, so export comes back if an earlier
        // run left figures.
        workEnded();
        return;
    }
    // The dates are read here and captured by value, so the work uses no widgets and later changes
    // in the pickers do not affect it.
    const QDate first = dtp1->date();
    const QDate last = dtp2->date();
    // The first function computes the figures, the second receives them. There showStats must
    // precede workEnded, which enables export by looking at m_stats; swapped, the first successful
    // run would leave the button disabled. Skipped lines are reported last, with the page already
    // up to date.
    m_task.start(
        [first, last](TaskControl &control) {
            return std::make_shared<const JournalStats>(buildJournalStats(first, last, control.assemblyControl()));
        },
        [this](std::shared_ptr<const JournalStats> stats) {
            showStats(stats);
            workEnded();
            reportSkippedLines(stats->report);
        });
    btn1->setText(kCancelCaption);
    btnSave->setEnabled(false);
    pbWork->workStarted();
}

// Reached from the result, from a cancel and from the task's finished signal, so it must bear
// being called more than once for one run. Before the first result m_stats is null and export
// stays disabled.
void StatisticsPage::workEnded()
{
    pbWork->workEnded();
    btn1->setText(kRefreshCaption);
    btnSave->setEnabled(bool(m_stats));
}

void StatisticsPage::showStats(std::shared_ptr<const JournalStats> stats)
{
    // Stored first, since the charts below are built from the member and the address handler
    // copies it.
    m_stats = std::move(stats);
    const JournalStats &shown = *m_stats;
    setChart(chtEvents, eventsChart(shown));
    setChart(chtCalls, callsChart(shown));
    setChart(chtDelays, delaysChart(shown));
    // The handler keeps its own share of the figures, so a chosen address is sent with the dates
    // the chart was drawn for, not those now in the pickers.
    setChart(chtAddresses, addressesChart(shown, [this, figures = m_stats](const QString &address) {
                 emit addressChosen(figures->first, figures->last, address);
             }));
    lblTotals->setText(totalsText(shown));
}

// The view takes the new chart; the one it held is deleted once replaced.
void StatisticsPage::setChart(QChartView *view, std::unique_ptr<QChart> chart)
{
    // QChartView gives up ownership of its old chart when a new one is set; without this owner
    // each refresh would leak a chart.
    const std::unique_ptr<QChart> previous(view->chart());
    view->setChart(chart.release());
}

// Needs m_stats to be set, which the enabled state of the button ensures. The charts are built
// anew because the views own the ones on screen and rendering consumes the chart it is given.
void StatisticsPage::btnSaveClick()
{
    const QString folder = Dialogs::instance().folderName(kExportCaption);
    if (folder.isEmpty())
        return;
    // Set after the folder prompt, so that the wait cursor covers the writing and not the dialog.
    const WaitCursor wait;
    const QDir target(folder);
    const JournalStats &stats = *m_stats;
    std::pair<QString, std::unique_ptr<QChart>> charts[] = {
        {kEventsPng, eventsChart(stats)},
        {kCallsPng, callsChart(stats)},
        {kDelaysPng, delaysChart(stats)},
        {kAddressesPng, addressesChart(stats)},
    };
    // Files are replaced one by one, images first and the table last, not as a single set.
    for (auto &[name, chart] : charts)
        replaceFile(target.filePath(name), pngBytes(renderChart(std::move(chart), kExportSize)));
    replaceFile(target.filePath(kCsvName), statsCsvBytes(stats));
}
