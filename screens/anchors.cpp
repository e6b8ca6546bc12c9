/*
 * Lays widgets out against design rectangles as their container resizes. place() records a widget
 * with its rectangle and edges and applies them at once; the event filter applies the whole list
 * again on the container's Resize. span() works out each axis separately, from the design size
 * rather than the last geometry, so repeated resizes add up no drift.
 */
#include "anchors.h"

#include <QEvent>
#include <QWidget>

Anchors::Anchors(QWidget *container, QSize designSize)
    : QObject(container)
    , m_container(container)
    , m_design(designSize)
{
    container->installEventFilter(this);
}

void Anchors::place(QWidget *widget, QRect designGeometry, Edges edges)
{
    m_placed.append(Placed{widget, designGeometry, edges});
    apply(m_placed.back());
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize) {
        for (const Placed &placed : m_placed)
            apply(placed);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// One axis: start and length within a container of the given length.
std::pair<int, int> span(int start, int length, int design, int actual, bool nearEdge, bool farEdge)
{
    // With design 800, start 700 and length 80 this is 20. In a container of 1000 the far edge
    // alone gives start 900; both edges keep 700 and stretch the length to 280.
    const int farDistance = design - start - length;
    if (nearEdge && farEdge)
        return {start, qMax(0, actual - start - farDistance)};
    if (farEdge)
        return {actual - farDistance - length, length};
    return {start, length};
}

} // namespace

void Anchors::apply(const Placed &placed) const
{
    const QRect &d = placed.design;
    const QSize size = m_container->size();
    const auto [x, width] = span(d.x(), d.width(), m_design.width(), size.width(),
                                 placed.edges & Left, placed.edges & Right);
    const auto [y, height] = span(d.y(), d.height(), m_design.height(), size.height(),
                                  placed.edges & Top, placed.edges & Bottom);
    placed.widget->setGeometry(x, y, width, height);
}
