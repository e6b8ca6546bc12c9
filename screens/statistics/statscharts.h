// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journals/journalstats.h"

#include <QString>

#include <functional>
#include <memory>

class QChart;
class QImage;
class QSize;

// The four charts of the statistics page, each made afresh from a result:
// titled in Russian, axes labelled, a legend of its series. The caller owns
// the chart (a chart view takes it over). Buckets lie along the horizontal
// axis at 0, 1, 2 ..., only some of them labelled when there are many.

// Sensor signals and concentrator faults per bucket, stacked.
std::unique_ptr<QChart> eventsChart(const JournalStats &stats);
// Incoming and outgoing calls per bucket, stacked.
std::unique_ptr<QChart> callsChart(const JournalStats &stats);
// Median and 90th percentile of the acknowledgement delay (lines, seconds on
// the left axis) and the signals never acknowledged (bars, right axis).
std::unique_ptr<QChart> delaysChart(const JournalStats &stats);
// The top addresses as horizontal bars, the most signals on top; a double
// click on a bar calls onChosen, when given, with its address.
std::unique_ptr<QChart> addressesChart(const JournalStats &stats,
                                       const std::function<void(const QString &)> &onChosen = {});

// The charts' titles, which also name their views before there is a chart.
QString eventsChartTitle();
QString callsChartTitle();
QString delaysChartTitle();
QString addressesChartTitle();

// What a screen reader gives for a chart it cannot look at: the title and,
// for each series, its largest value; for bars along named categories (the
// addresses), the largest few with their names.
QString chartSummary(const QChart &chart);

// "По дням", "По неделям" ...: the bucket axis's title.
QString bucketAxisTitle(StatsBucket bucket);

// The chart drawn alone on a white picture of the given size, for export.
QImage renderChart(std::unique_ptr<QChart> chart, const QSize &size);
