// Times the journal pages on a card, as the user drives them: "Обновить" over
// the whole span of the logs, title clicks, and scrolling the grid.
// Usage: journalpages_bench <card folder>
#include "calljournal.h"
#include "carddir.h"
#include "event_journal.h"
#include "eventjournal.h"
#include "journal.h"
#include "journalgrid.h"
#include "journaltable.h"
#include "pgs_journal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kScrollFrames = 200;

template <typename Action>
double Milliseconds(Action &&action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents(); // the repaint the user waits for
    return timer.nsecsElapsed() / 1e6;
}

void ClickTitle(JournalGrid *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// Each frame jumps to a spread-out place and paints the visible rows.
double MillisecondsPerScrollFrame(JournalGrid *grid)
{
    QScrollBar *bar = grid->verticalScrollBar();
    const double total = Milliseconds([&] {
        for (int frame = 0; frame < kScrollFrames; ++frame) {
            bar->setValue(int(qint64(bar->maximum()) * ((frame * 7919) % kScrollFrames) / kScrollFrames));
            grid->viewport()->grab();
        }
    });
    return total / kScrollFrames;
}

void Print(const QString &what, double ms)
{
    std::printf("  %s %9.1f ms\n", qPrintable(what.leftJustified(28)), ms);
}

using Assembly = AssemblyReport (*)(const QDate &, const QDate &, JournalTable &, const AssemblyControl &);

void Measure(const char *name, QWidget *page, Assembly assembly, const QVector<int> &titleColumns)
{
    auto *grid = page->findChild<JournalGrid *>(QStringLiteral("jvsg1"));
    auto *refresh = page->findChild<QPushButton *>(QStringLiteral("btn1"));
    const double refreshMs = Milliseconds([&] { QTest::mouseClick(refresh, Qt::LeftButton); });
    std::printf("%s: %d rows\n", name, grid->model()->rowCount());
    Print(QStringLiteral("Обновить"), refreshMs);
    QDate first;
    QDate last;
    TJournal().GetFilesInterval(first, last);
    JournalTable table;
    Print(QStringLiteral("  the assembly alone"), Milliseconds([&] { assembly(first, last, table, {}); }));
    for (int column : titleColumns) {
        for (int click = 1; click <= 2; ++click) {
            const double ms = Milliseconds([&] { ClickTitle(grid, column); });
            Print(grid->model()->headerData(column, Qt::Horizontal).toString(), ms);
        }
    }
    Print(QStringLiteral("scroll, a frame"), MillisecondsPerScrollFrame(grid));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: journalpages_bench <card folder>\n");
        return 2;
    }
    SetCardDir(QString::fromLocal8Bit(argv[1]));

    TfrmEvent events;
    events.resize(1000, 700);
    events.show();
    events.AfterCreate();
    Measure("event journal", &events, BuildEventJournal, {0, 2, 4, 5});

    TfrmPGSJournal calls;
    calls.resize(1000, 700);
    calls.show();
    calls.AfterCreate();
    Measure("call journal", &calls, BuildCallJournal, {0, 2, 5});
    return 0;
}
