// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "screens/common/backgroundtask.h"

#include <QDate>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

struct JournalStats;
class Dialogs;
class QChart;
class QChartView;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class WorkProgress;

// The page "Статистика": what the journals of the days the user picks say at
// a glance. Four charts (events, calls, acknowledgement delays per day, week
// or month; the addresses with the most sensor signals), a line of totals,
// and an export of the charts as PNG and their figures as CSV to a folder.
// "Обновить" makes one immutable result (buildJournalStats) off the interface
// thread, with its progress under the charts and "Отмена" to stop it, and
// shows it once complete, a chart per turn of the event loop; the figures
// shown stay until then.
class StatisticsPage : public QWidget
{
    Q_OBJECT

public:
    StatisticsPage(const Card &card, Dialogs &dialogs, QWidget *parent = nullptr);
    ~StatisticsPage() override;

    // Once, after the main window made the page: presets the interval to the
    // card's logs (today when there are none). Errors as logSpan's.
    void cardOpened();

signals:
    // A double click on an address's bar: the interval the figures are of.
    void addressChosen(const QDate &first, const QDate &last, const QString &address);

private:
    void refresh();
    void exportStatistics();
    void workEnded();
    void showStats(std::shared_ptr<const JournalStats> stats);
    bool showNextChart();
    void setChart(QChartView *view, std::unique_ptr<QChart> chart);
    void setUpControls();
    void layOutControls();

    Card m_card;
    Dialogs &m_dialogs;
    std::shared_ptr<const JournalStats> m_stats; // shown; none before the first refresh
    QChartView *m_eventsChart;
    QChartView *m_callsChart;
    QChartView *m_delaysChart;
    QChartView *m_addressesChart;
    QLabel *m_totalsLabel;
    WorkProgress *m_workProgress;
    QGroupBox *m_intervalBox;
    DatePicker *m_fromDate;
    DatePicker *m_toDate;
    QPushButton *m_exportButton;
    QPushButton *m_refreshButton;
    QTimer m_nextChart;    // the next chart of m_stats to show
    int m_chartsShown = 0; // of m_stats
    BackgroundTask m_task; // last, so that it stops before the page's controls go
};
