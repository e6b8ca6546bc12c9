// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/cataloguetreemodel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A three-way comparison: negative, zero or positive. Equal texts give 0, which lets the tests see
// whether a sort keeps their order. The last argument is ignored.
int byText(const CatalogueNode &a, const CatalogueNode &b, bool)
{
    return a.text < b.text ? -1 : (b.text < a.text ? 1 : 0);
}

// "Б" with "б2", "б1"; "А" with "а1"; "В" without elements.
void fillSample(CatalogueTree &tree)
{
    tree.clear();
    // The reference returned by addGroup carries the group's position, which addElement needs as
    // the parent. The codes differ from node to node, so a test can tell nodes apart even when
    // their texts are equal.
    const int b = tree.addGroup(QStringLiteral("Б"), 0).group;
    tree.addElement(b, QStringLiteral("б2"), 1);
    tree.addElement(b, QStringLiteral("б1"), 2);
    const int a = tree.addGroup(QStringLiteral("А"), 32).group;
    tree.addElement(a, QStringLiteral("а1"), 33);
    tree.addGroup(QStringLiteral("В"), 64);
}

QString textOf(const QModelIndex &index)
{
    return index.data().toString();
}

class CatalogueTreeModelTest : public ::testing::Test
{
protected:
    void SetUp() override { model.load(fillSample); }

    CatalogueTreeModel model;
    // Declared after the model it watches. In Fatal mode a breach of the item model rules, for
    // example a row inserted without its signals, aborts the run at the change that caused it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(CatalogueTreeModelTest, ShowsGroupsWithTheirElements)
{
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex b = model.index(0, 0);
    EXPECT_EQ(textOf(b), QStringLiteral("Б"));
    ASSERT_EQ(model.rowCount(b), 2);
    EXPECT_EQ(textOf(model.index(1, 0, b)), QStringLiteral("б1"));
    EXPECT_EQ(model.rowCount(model.index(2, 0)), 0);
    EXPECT_EQ(model.parent(model.index(1, 0, b)), b);

    // The second group's first element, "а1". Reference and index must convert into each other
    // without loss, and a position past the end gives an invalid index.
    const NodeRef ref{1, 0};
    EXPECT_EQ(model.refFor(model.indexFor(ref)), ref);
    EXPECT_EQ(textOf(model.indexFor(ref)), QStringLiteral("а1"));
    EXPECT_FALSE(model.indexFor(NodeRef{1, 5}).isValid());
    EXPECT_FALSE(model.refFor(QModelIndex()).isValid());
}

TEST_F(CatalogueTreeModelTest, EditsOnlyWhenAllowedAndReportsTheChange)
{
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex element = model.indexFor(NodeRef{0, 1});
    EXPECT_TRUE(model.setData(element, QStringLiteral("новое")));
    EXPECT_EQ(model.tree().text(NodeRef{0, 1}), QStringLiteral("новое"));
    // Renaming changes the text alone: "б1" keeps its code 2.
    EXPECT_EQ(model.tree().node(NodeRef{0, 1}).code, 2);
    ASSERT_EQ(changed.size(), 1);
    // The first argument of dataChanged is the top left index of the changed range, here the
    // edited element itself.
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), element);
}

TEST_F(CatalogueTreeModelTest, AppendsAndRemovesRows)
{
    // A persistent index follows its node when rows move, which a plain index does not.
    QPersistentModelIndex a = model.indexFor(NodeRef{1, NodeRef::kGroup});
    const QModelIndex added = model.appendElement(1, QStringLiteral("а2"));
    EXPECT_EQ(model.refFor(added), (NodeRef{1, 1}));
    // An element added by hand has no code yet.
    EXPECT_EQ(model.tree().node(NodeRef{1, 1}).code, CatalogueNode::kNoCode);
    EXPECT_EQ(model.refFor(model.appendGroup(QStringLiteral("Г"))), (NodeRef{3, NodeRef::kGroup}));

    // Of four groups three remain, and "А" moves from row 1 to row 0 with both its elements.
    model.removeNode(NodeRef{0, NodeRef::kGroup});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(a.row(), 0);
    EXPECT_EQ(model.rowCount(a), 2);
    // References are positions, not identities: {0, 0} now means "а1", the first element of "А".
    model.removeNode(NodeRef{0, 0});
    EXPECT_EQ(textOf(model.index(0, 0, a)), QStringLiteral("а2"));
}

TEST_F(CatalogueTreeModelTest, SortsStablyAndKeepsPersistentIndexesOnTheirNodes)
{
    model.load([](CatalogueTree &tree) {
        fillSample(tree);
        tree.addElement(0, QStringLiteral("б1"), 3); // equal to the element before it
    });
    // Taken before the sort: the second "б1", with code 3, at position 2 of group "Б".
    QPersistentModelIndex b1Second = model.indexFor(NodeRef{0, 2});
    QPersistentModelIndex groupB = model.indexFor(NodeRef{0, NodeRef::kGroup});

    model.sortBy(byText);

    EXPECT_TRUE(model.isSorted());
    EXPECT_EQ(textOf(model.index(0, 0)), QStringLiteral("А"));
    EXPECT_EQ(textOf(model.index(1, 0)), QStringLiteral("Б"));
    EXPECT_EQ(groupB.row(), 1);
    const QModelIndex b = model.index(1, 0);
    // The two equal "б1" keep their order, code 2 before code 3, and "б2" moves from first to
    // last.
    EXPECT_EQ(model.tree().node(NodeRef{1, 0}).code, 2);
    EXPECT_EQ(model.tree().node(NodeRef{1, 1}).code, 3);
    EXPECT_EQ(textOf(model.index(2, 0, b)), QStringLiteral("б2"));
    // The group went from 0 to 1 and the element from 2 to 1, and the index followed both moves.
    EXPECT_EQ(model.refFor(b1Second), (NodeRef{1, 1}));
}

TEST_F(CatalogueTreeModelTest, InSortModeAnEditedNodeMovesToItsPlace)
{
    model.sortBy(byText); // А(а1) Б(б1 б2) В
    QPersistentModelIndex moving = model.indexFor(NodeRef{0, NodeRef::kGroup});

    // "А" becomes "Я" and goes from row 0 behind "Б" and "В" to row 2, taking its one element
    // along. The returned index points to the new place.
    const QModelIndex after = model.setText(NodeRef{0, NodeRef::kGroup}, QStringLiteral("Я"));

    EXPECT_EQ(model.refFor(after), (NodeRef{2, NodeRef::kGroup}));
    EXPECT_EQ(moving.row(), 2);
    EXPECT_EQ(model.rowCount(moving), 1);
    EXPECT_EQ(textOf(model.index(0, 0)), QStringLiteral("Б"));

    // Once the sort order is cleared, a renamed node stays in its row: "Ю" remains first although
    // it sorts after "В".
    model.clearSortOrder();
    model.setText(NodeRef{0, NodeRef::kGroup}, QStringLiteral("Ю"));
    EXPECT_EQ(textOf(model.index(0, 0)), QStringLiteral("Ю"));
    EXPECT_EQ(model.appendGroup(QStringLiteral("0")).row(), 3); // appended, not sorted
}

TEST_F(CatalogueTreeModelTest, AFailedLoadStillEndsTheReset)
{
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The load throws after the tree has been partly filled. The reset must still be closed, or
    // attached views would go on waiting for its end; the exception reaches the caller.
    EXPECT_THROW(model.load([](CatalogueTree &tree) {
        tree.clear();
        tree.addGroup(QStringLiteral("частично"));
        throw std::runtime_error("bad code");
    }),
                 std::runtime_error);
    EXPECT_EQ(reset.size(), 1);
    // The one group added before the exception is what the model now shows.
    EXPECT_EQ(model.rowCount(), 1);
}
