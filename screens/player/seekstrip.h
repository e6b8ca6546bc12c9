// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProgressBar>

// The strip under the call grid: how far the open recording has played, in
// milliseconds of it, and where the user moves it. A press moves to the
// point pressed; with the focus on it, the arrow keys move 5 s back or on
// and Home and End to the start and the end, and Space pauses and resumes,
// as it does on the player's buttons. The strip shows the move at once;
// whoever plays the recording follows the signals.
class SeekStrip : public QProgressBar
{
    Q_OBJECT

public:
    explicit SeekStrip(QWidget *parent);

    // Shows position of length; a length of 0 shows the strip empty.
    void showPosition(qint64 position, qint64 length);

signals:
    void pressed(qint64 position);
    void keyMoved(qint64 position);
    void pauseKeyPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveTo(qint64 position);
};
