// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressBar>

class QTimer;

// The bar under a page while its long work runs off the interface thread.
// It appears only once the work has lasted a moment, so quick work shows no
// bar, and is a busy bar until the work tells how far it got. Its room is
// kept while it is hidden, so that the page around it does not move.
class WorkProgress : public QProgressBar
{
    Q_OBJECT

public:
    static QString daysRead(); // the text of an assembly's progress

    explicit WorkProgress(QWidget *parent);

    void workStarted();
    void workEnded();
    // done of total, with format as QProgressBar takes it (empty: no text).
    void showProgress(const QString &format, int done, int total);

private:
    QTimer *m_delay;
};
