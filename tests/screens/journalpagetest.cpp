// SPDX-License-Identifier: GPL-3.0-or-later
#include "journalpagetest.h"

#include "screens/journal/durationfill.h"
#include "screens/journal/journalgrid.h"
#include "screens/journal/journalview.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Upper limit for a single wait. QTest::qWaitFor returns as soon as its condition holds, so only a
// failing test spends this long.
constexpr int kWaitMs = 20000;
}

JournalGrid *gridOf(QWidget *page)
{
    return page->findChild<JournalGrid *>(QStringLiteral("journalGrid"));
}

JournalView *viewOf(QWidget *page)
{
    // The climb starts at page itself and goes up before anything below is searched, so an inner
    // widget finds the view around it. clickTitle relies on this when it hands the grid to
    // waitIdle.
    for (QWidget *w = page; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<JournalView *>(w))
            return view;
    }
    return page->findChild<JournalView *>();
}

void waitIdle(QWidget *page)
{
    JournalView *view = viewOf(page);
    // Searched for only below the widget passed in, and may be null; then the view's state alone
    // decides. The view itself must exist, as it is used without a check.
    const DurationFill *durations = page->findChild<DurationFill *>();
    // The wait runs the event loop, so pending work goes on meanwhile. A timeout is recorded as a
    // failure, but the caller continues.
    EXPECT_TRUE(QTest::qWaitFor([view, durations] {
        return !view->isBusy() && !view->isFiltering() && !(durations && durations->isFilling());
    }, kWaitMs));
}

void waitUntilRefreshed(QWidget *page)
{
    const auto *refresh = page->findChild<QPushButton *>(QStringLiteral("refreshButton"));
    EXPECT_TRUE(QTest::qWaitFor([refresh] { return refresh->text() == QStringLiteral("Обновить"); }, kWaitMs));
}

void refresh(QWidget *page)
{
    // waitIdle looks at the present state, so the click must have made the view busy by the time
    // press returns.
    press(page, QStringLiteral("refreshButton"));
    waitIdle(page);
}

void clickTitle(JournalGrid *grid, int column, bool waitForSort)
{
    QHeaderView *header = grid->horizontalHeader();
    // Five pixels inside the section, because a press on its edge can start a resize instead of a
    // sort.
    const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    if (waitForSort)
        waitIdle(grid);
}

void dragTitleEdge(JournalGrid *grid, int column, int by)
{
    QHeaderView *header = grid->horizontalHeader();
    QWidget *titles = header->viewport();
    // The section's last pixel: one at 100 that is 80 wide is gripped at 179.
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
    const QPoint end = edge + QPoint(by, 0);
    QTest::mousePress(titles, Qt::LeftButton, {}, edge);
    // The event names no button as its cause but reports the left one as held; a header ignores a
    // move without a held button as a drag.
    QMouseEvent move(QEvent::MouseMove, end, titles->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(titles, &move);
    QTest::mouseRelease(titles, Qt::LeftButton, {}, end);
}

int columnsWidth(JournalGrid *grid)
{
    int width = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        width += grid->columnWidth(column);
    return width;
}

bool titleFits(JournalGrid *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Cuts from the first " (" on, so "Name (1)" is measured as "Name".
    const QString shown = title(grid, column).section(QStringLiteral(" ("), 0, 0);
    return header->fontMetrics().horizontalAdvance(shown) + 2 * margin <= grid->columnWidth(column);
}

static QPoint rowPoint(JournalGrid *grid, int dataRow)
{
    // Rows count from 1 here and from 0 in the model. The point is in viewport coordinates, so
    // clicks must go to the viewport.
    return grid->visualRect(grid->model()->index(dataRow - 1, 0)).center();
}

void clickRow(JournalGrid *grid, int dataRow)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, dataRow));
}

void doubleClickRow(JournalGrid *grid, int dataRow)
{
    clickRow(grid, dataRow);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, dataRow));
}

void press(QWidget *widget, const QString &name)
{
    QTest::mouseClick(widget->findChild<QPushButton *>(name), Qt::LeftButton);
}

QString title(JournalGrid *grid, int column)
{
    return grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QStringList shownColumn(JournalGrid *grid, int column)
{
    QStringList cells;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        cells.append(grid->model()->index(row, column).data().toString());
    return cells;
}

QByteArray wav(int milliseconds)
{
    constexpr quint32 kRate = 8000;
    constexpr quint16 kBytesPerSample = 2;
    // 3000 ms give 24000 samples and 48000 data bytes. The product is formed in 32 bits, so the
    // length must stay below 536871 ms.
    const quint32 samples = kRate * quint32(milliseconds) / 1000;
    const quint32 dataSize = samples * kBytesPerSample;
    QByteArray wav(44 + int(dataSize), '\0');
    char *p = wav.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, p + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, p + at); };
    memcpy(p, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put32(4, 36 + dataSize);
    memcpy(p + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, kRate);
    put32(28, kRate * kBytesPerSample);
    put16(32, kBytesPerSample);
    put16(34, 16);
    memcpy(p + 36, "data", 4);
    put32(40, dataSize);
    for (quint32 i = 0; i < samples; ++i) {
        const double tone = std::sin(2 * M_PI * 440.0 * i / kRate);
        // The cast goes through qint16 first, as converting a negative double straight to an
        // unsigned type is undefined.
        put16(44 + int(i * kBytesPerSample), quint16(qint16(tone * 8000)));
    }
    return wav;
}
