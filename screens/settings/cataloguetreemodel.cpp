// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/cataloguetreemodel.h"

#include <algorithm>
#include <numeric>

// Puts a catalogue tree behind Qt's item model interface, so that views can show, rename and sort
// it. refFor() and indexFor() translate between Qt indexes and tree positions, and lookups and
// edits build on them. Changes to the tree are wrapped in the begin and end calls or layout
// signals that Qt expects. The comparison stored by sortBy() is shared with setText(), which uses
// it through resort() to put a renamed node in its sorted place.
CatalogueTreeModel::CatalogueTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

// fill receives the tree with its previous contents, as nothing is cleared here. The filled tree
// is not sorted either, and a comparison left by an earlier sortBy() stays in force for later
// renames.
void CatalogueTreeModel::load(const std::function<void(CatalogueTree &)> &fill)
{
    beginResetModel();
    try {
        fill(m_tree);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

NodeRef CatalogueTreeModel::refFor(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == kGroupLevel)
        return NodeRef{index.row(), NodeRef::kGroup};
    return NodeRef{int(index.internalId() - 1), index.row()};
}

QModelIndex CatalogueTreeModel::indexFor(NodeRef ref) const
{
    if (!ref.isValid() || ref.group >= m_tree.groupCount())
        return {};
    if (ref.isGroup())
        return createIndex(ref.group, 0, kGroupLevel);
    if (ref.element >= m_tree.elementCount(ref.group))
        return {};
    // The group travels in the internal id, raised by one so that elements of group 0 do not get
    // the id of a group node. Element 4 of group 2 has row 4 and id 3, which refFor() turns back.
    return createIndex(ref.element, 0, quintptr(ref.group) + 1);
}

QModelIndex CatalogueTreeModel::appendGroup(const QString &text)
{
    const int row = m_tree.groupCount();
    // Qt has to hear of the insertion while the tree still has its old size.
    beginInsertRows(QModelIndex(), row, row);
    const NodeRef ref = m_tree.addGroup(text);
    endInsertRows();
    return indexFor(ref);
}

QModelIndex CatalogueTreeModel::appendElement(int group, const QString &text)
{
    const int row = m_tree.elementCount(group);
    beginInsertRows(indexFor(NodeRef{group, NodeRef::kGroup}), row, row);
    const NodeRef ref = m_tree.addElement(group, text);
    endInsertRows();
    return indexFor(ref);
}

void CatalogueTreeModel::removeNode(NodeRef ref)
{
    const QModelIndex index = indexFor(ref);
    if (!index.isValid())
        return;
    beginRemoveRows(index.parent(), index.row(), index.row());
    m_tree.remove(ref);
    endRemoveRows();
}

QModelIndex CatalogueTreeModel::setText(NodeRef ref, const QString &text)
{
    const QModelIndex index = indexFor(ref);
    // An unchanged text ends here, without a signal or a re-sort.
    if (!index.isValid() || m_tree.text(ref) == text)
        return index;
    m_tree.setText(ref, text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    resort(ref);
    return indexFor(ref);
}

void CatalogueTreeModel::resort(NodeRef &ref)
{
    if (!m_sortCompare)
        return;
    // The tree finds the place; a copy tells it before the rows move.
    CatalogueTree probe = m_tree;
    const NodeRef to = probe.resortNode(ref, m_sortCompare);
    const int fromRow = ref.isGroup() ? ref.group : ref.element;
    const int toRow = to.isGroup() ? to.group : to.element;
    // Qt refuses a move onto the same place, so a node already in order must not reach
    // beginMoveRows().
    if (fromRow == toRow)
        return;
    const QModelIndex parent = indexFor(ref).parent();
    // Qt takes the destination as the row to insert before, counted with the moved row still in
    // place: moving row 1 to row 3 passes 4, while moving row 3 to row 1 passes 1.
    beginMoveRows(parent, fromRow, fromRow, parent, toRow > fromRow ? toRow + 1 : toRow);
    m_tree.resortNode(ref, m_sortCompare);
    endMoveRows();
    ref = to;
}

void CatalogueTreeModel::sortBy(const CatalogueTree::Compare &compare)
{
    m_sortCompare = compare;
    emit layoutAboutToBeChanged();

    // Sorted orders of old positions, so that persistent indexes follow their nodes.
    const QVector<CatalogueGroup> &groups = m_tree.groups();
    auto stableOrder = [&](int count, auto less) {
        QVector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), less);
        return order;
    };
    const QVector<int> groupOrder = stableOrder(m_tree.groupCount(), [&](int a, int b) {
        return compare(groups[a].node, groups[b].node, true) < 0;
    });
    // The inverse of groupOrder: for the order {2, 0, 1}, old group 2 comes first and newGroupOf
    // becomes {1, 2, 0}. newElementOf does the same for elements, by old group and old element.
    QVector<int> newGroupOf(groupOrder.size());
    QVector<QVector<int>> newElementOf(groupOrder.size());
    CatalogueTree sorted;
    for (int g = 0; g < groupOrder.size(); ++g) {
        const CatalogueGroup &old = groups[groupOrder[g]];
        newGroupOf[groupOrder[g]] = g;
        sorted.node(sorted.addGroup(QString())) = old.node;
        const QVector<int> elementOrder = stableOrder(int(old.elements.size()), [&](int a, int b) {
            return compare(old.elements[a], old.elements[b], false) < 0;
        });
        QVector<int> &newPos = newElementOf[groupOrder[g]];
        newPos.resize(elementOrder.size());
        for (int e = 0; e < elementOrder.size(); ++e) {
            newPos[elementOrder[e]] = e;
            sorted.node(sorted.addElement(g, QString())) = old.elements[elementOrder[e]];
        }
    }

    // Taken after layoutAboutToBeChanged, since views and selection models may add persistent
    // indexes in answer to that signal.
    const QModelIndexList from = persistentIndexList();
    m_tree = sorted;
    QModelIndexList to;
    for (const QModelIndex &index : from) {
        // refFor() reads only the index, so it still gives the old position although m_tree is
        // already sorted.
        const NodeRef old = refFor(index);
        const int group = newGroupOf[old.group];
        to.append(indexFor(NodeRef{group, old.isGroup() ? NodeRef::kGroup : newElementOf[old.group][old.element]}));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

QModelIndex CatalogueTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return indexFor(NodeRef{row, NodeRef::kGroup});
    const NodeRef parentRef = refFor(parent);
    return parentRef.isGroup() ? indexFor(NodeRef{parentRef.group, row}) : QModelIndex();
}

QModelIndex CatalogueTreeModel::parent(const QModelIndex &child) const
{
    return indexFor(m_tree.parent(refFor(child)));
}

int CatalogueTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_tree.groupCount();
    const NodeRef ref = refFor(parent);
    return ref.isGroup() ? m_tree.elementCount(ref.group) : 0;
}

int CatalogueTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CatalogueTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_tree.text(refFor(index));
}

bool CatalogueTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // m_editable is not consulted here: it only shapes flags(), so a direct call renames a node
    // even while views offer no editing.
    setText(refFor(index), value.toString());
    return true;
}

Qt::ItemFlags CatalogueTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return m_editable ? base | Qt::ItemIsEditable : base;
}
