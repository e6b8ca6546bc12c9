/*
 * Places child widgets by a 400 by 300 design size and checks where they land once the container
 * has another size. One test resizes after placing, the other places into a container that is
 * already smaller.
 */
#include "anchors.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(Anchors, KeepsTheDistancesToTheAnchoredEdges)
{
    QWidget container;
    container.resize(400, 300); // design size
    Anchors anchors(&container, QSize(400, 300));
    auto *topLeft = new QWidget(&container);
    auto *bottomRight = new QWidget(&container);
    auto *stretched = new QWidget(&container);
    auto *sideways = new QWidget(&container);
    anchors.place(topLeft, QRect(10, 20, 50, 25));
    anchors.place(bottomRight, QRect(300, 250, 80, 25), Anchors::Right | Anchors::Bottom);
    anchors.place(stretched, QRect(10, 50, 380, 150), Anchors::kAll);
    anchors.place(sideways, QRect(10, 210, 380, 30), Anchors::Left | Anchors::Right | Anchors::Bottom);

    container.show(); // a hidden widget gets its resize event only when shown
    container.resize(500, 350);

    // The container grew by 100 by 50: Right moves x from 300 to 400, Left with Right widens 380
    // to 480, and Bottom alone moves y from 210 to 260.
    EXPECT_EQ(topLeft->geometry(), QRect(10, 20, 50, 25));
    EXPECT_EQ(bottomRight->geometry(), QRect(400, 300, 80, 25));
    EXPECT_EQ(stretched->geometry(), QRect(10, 50, 480, 200));
    EXPECT_EQ(sideways->geometry(), QRect(10, 260, 480, 30));
}

TEST(Anchors, FirstPlacementFollowsTheActualSize)
{
    QWidget container;
    container.resize(380, 280);
    Anchors anchors(&container, QSize(400, 300));
    auto *button = new QWidget(&container);
    anchors.place(button, QRect(300, 250, 80, 25), Anchors::Right | Anchors::Bottom);
    // No show or resize comes first: place itself must take off the 20 missing each way.
    EXPECT_EQ(button->geometry(), QRect(280, 230, 80, 25));
}
