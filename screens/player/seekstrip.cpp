// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/seekstrip.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace {
constexpr qint64 kKeyStepMs = 5000;
} // namespace

SeekStrip::SeekStrip(QWidget *parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    setFocusPolicy(Qt::StrongFocus);
    showPosition(0, 0);
}

void SeekStrip::showPosition(qint64 position, qint64 length)
{
    // A range of 0 to 0 would turn the bar into Qt's busy indicator.
    setMaximum(static_cast<int>(qMax<qint64>(1, length)));
    // Clamping here lets callers pass positions beyond either end.
    setValue(static_cast<int>(qBound<qint64>(0, position, qint64(maximum()))));
}

void SeekStrip::moveTo(qint64 position)
{
    showPosition(position, maximum());
}

void SeekStrip::mousePressEvent(QMouseEvent *event)
{
    // A press at x = 100 on a strip 400 wide, with a length of 60000 ms, moves to 15000 ms.
    const double share = event->position().x() / width();
    moveTo(static_cast<qint64>(std::trunc(maximum() * share)));
    emit pressed(value());
}

void SeekStrip::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // From 2000 ms this asks for -3000, which showPosition() turns into 0.
        moveTo(value() - kKeyStepMs);
        break;
    case Qt::Key_Right:
        moveTo(value() + kKeyStepMs);
        break;
    case Qt::Key_Home:
        moveTo(0);
        break;
    case Qt::Key_End:
        moveTo(maximum());
        break;
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            emit pauseKeyPressed();
        // Space moves nothing, so it returns before keyMoved; an auto-repeated Space is swallowed
        // without a signal.
        return;
    default:
        QProgressBar::keyPressEvent(event);
        return;
    }
    // Sends the value after clamping, not the position asked for.
    emit keyMoved(value());
}
