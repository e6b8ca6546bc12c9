// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cataloguetree.h"

#include <QAbstractItemModel>

#include <functional>

// A Qt item model over a catalogue tree: group nodes at the top level, their
// elements below; display and edit roles give the node's text. The model owns
// its tree: views stay consistent because every change goes through here.
// Loading runs inside a model reset (load()); the other changes are row
// insertions, removals and moves, so selections and expansions survive them.
// Sort mode: after sortBy(), a node whose text changes moves to its sorted
// place among its siblings until clearSortOrder(); added nodes are appended.
class CatalogueTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CatalogueTreeModel(QObject *parent = nullptr);

    const CatalogueTree &tree() const { return m_tree; }

    // Runs fill on the tree inside a model reset; the reset completes even when
    // fill throws (the error goes on to the caller, the view shows what was filled).
    void load(const std::function<void(CatalogueTree &)> &fill);

    // Editable nodes can be renamed in place by a view; off by default.
    void setEditable(bool editable) { m_editable = editable; }
    bool isEditable() const { return m_editable; }

    NodeRef refFor(const QModelIndex &index) const; // invalid ref for an invalid index
    QModelIndex indexFor(NodeRef ref) const;        // invalid index for an invalid ref

    QModelIndex appendGroup(const QString &text);
    QModelIndex appendElement(int group, const QString &text);
    void removeNode(NodeRef ref); // a group goes with its elements

    // Changes a node's text (re-sorting it in sort mode); gives its index afterwards.
    QModelIndex setText(NodeRef ref, const QString &text);

    // Sorts the whole tree stably now and keeps edited nodes sorted from then on.
    void sortBy(const CatalogueTree::Compare &compare);
    void clearSortOrder() { m_sortCompare = nullptr; }
    bool isSorted() const { return bool(m_sortCompare); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // Internal id of an index: 0 for a group, group + 1 for an element of that group.
    static constexpr quintptr kGroupLevel = 0;

    void resort(NodeRef &ref); // moves ref along with its node

    CatalogueTree m_tree;
    CatalogueTree::Compare m_sortCompare;
    bool m_editable = false;
};
