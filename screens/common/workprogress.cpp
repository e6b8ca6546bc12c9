// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/workprogress.h"

#include <QTimer>

namespace {
constexpr int kDelayMs = 200; // quick work shows no bar
constexpr int kHeight = 16;
} // namespace

QString WorkProgress::daysRead()
{
    return tr("Прочитано дней: %v из %m");
}

WorkProgress::WorkProgress(QWidget *parent)
    : QProgressBar(parent), m_delay(new QTimer(this))
{
    setObjectName(QStringLiteral("workProgress"));
    setFixedHeight(kHeight);
    // Its room stays while it is hidden: long work starting or ending then
    // paints the bar alone, rather than laying the page out and painting it
    // all again, a grid of a long journal included.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
    m_delay->setSingleShot(true);
    m_delay->setInterval(kDelayMs);
    connect(m_delay, &QTimer::timeout, this, &QWidget::show);
}

void WorkProgress::workStarted()
{
    setRange(0, 0); // busy until the work tells its progress
    setTextVisible(false);
    if (!isVisible())
        m_delay->start();
}

void WorkProgress::workEnded()
{
    m_delay->stop();
    hide();
}

void WorkProgress::showProgress(const QString &format, int done, int total)
{
    setTextVisible(!format.isEmpty());
    setFormat(format);
    setRange(0, total);
    setValue(done);
}
