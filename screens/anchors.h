#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Places child widgets at their design positions and keeps, on every resize of
// their container, the distance to each edge they are anchored to: anchored
// left and right a widget stretches sideways, anchored right only it moves
// with the right edge. Distances are taken from the container's design size,
// so the first layout already matches however large the container really is.
// Parented to the container; the widgets stay owned by their parents.
class Anchors : public QObject
{
    Q_OBJECT

public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    Q_DECLARE_FLAGS(Edges, Edge)
    static constexpr Edges kTopLeft = Edges(Left | Top);
    static constexpr Edges kAll = Edges(Left | Top | Right | Bottom);

    Anchors(QWidget *container, QSize designSize);

    // Sets widget's geometry for the container's current size and keeps it so.
    void place(QWidget *widget, QRect designGeometry, Edges edges = kTopLeft);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed
    {
        QWidget *widget;
        QRect design;
        Edges edges;
    };

    void apply(const Placed &placed) const;

    QWidget *m_container;
    QSize m_design;
    QVector<Placed> m_placed;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors::Edges)
