// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "screens/common/backgroundtask.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class CallJournal;
class Dialogs;
class Journal;
class JournalView;
class WorkProgress;
struct DurationBatches;

// Fills in the durations of the call journal a JournalView shows, after its
// rows: a recording is opened for each call whose length the cache does
// not hold, about a millisecond each on a card in a USB reader. The rows on
// screen are read first, then the others in the order shown; the grid shows
// "…" until a cell's duration comes, a few batches a second, and the bar says
// how many are read. Once all are read, the view gets the journal with its
// lengths (JournalView::completeJournal). A new journal shown
// cancels the filling of the old one. Errors cannot happen: a recording that
// cannot be read shows "??:??". Owned by its parent; uses view and progress,
// which must outlive it.
class DurationFill : public QObject
{
    Q_OBJECT

public:
    // dialogs: the page's, which the background work would report through.
    DurationFill(const Card &card, JournalView *view, WorkProgress *progress, Dialogs &dialogs, QObject *parent);
    ~DurationFill() override;

    // Starts filling in the journal the view shows now.
    void start();
    bool isFilling() const { return m_task.isRunning(); }

    // Runs action once every duration is shown: at once when none is
    // pending, else after the filling (an action asked for earlier is
    // dropped). For what needs the durations: a sort by them, an export.
    void whenComplete(std::function<void()> action);

private:
    void takeBatches();
    void takeJournal(std::shared_ptr<const Journal> base, std::shared_ptr<const CallJournal> complete);

    Card m_card;
    JournalView *m_view;
    WorkProgress *m_progress;
    std::shared_ptr<DurationBatches> m_batches; // of the running job
    std::function<void()> m_pending;
    QTimer m_batchTimer;
    BackgroundTask m_task; // last: stops its job before the rest goes
};
