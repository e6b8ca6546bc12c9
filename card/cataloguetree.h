// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

#include <functional>

// One node of a catalogue tree: its text and the catalogue code it was read
// with (kNoCode for nodes made by the user since), so that an entry can be
// told from another of the same name.
struct CatalogueNode
{
    static constexpr int kNoCode = -1;

    QString text;
    int code = kNoCode;
};

struct CatalogueGroup
{
    CatalogueNode node;
    QVector<CatalogueNode> elements;
};

// Where a node stands: element `element` of group `group`, or the group node
// itself when element is kGroup. The default value points at no node.
struct NodeRef
{
    static constexpr int kGroup = -1;

    int group = -1;
    int element = kGroup;

    bool isValid() const { return group >= 0; }
    bool isGroup() const { return isValid() && element == kGroup; }
    bool operator==(const NodeRef &o) const { return group == o.group && element == o.element; }
    bool operator!=(const NodeRef &o) const { return !(*this == o); }
};

// An ordered two-level tree of texts: group nodes with element nodes. Catalogues
// are loaded into it for viewing and editing. Preorder (each group followed by
// its elements) is the order of the files; positions count from 0 over all nodes.
// Refs are positions, so any removal or sort makes earlier refs stale.
class CatalogueTree
{
public:
    // Negative when a comes first, positive when b does, 0 to keep their order.
    using Compare = std::function<int(const CatalogueNode &a, const CatalogueNode &b, bool groupLevel)>;

    void clear() { m_groups.clear(); }

    NodeRef addGroup(const QString &text, int code = CatalogueNode::kNoCode);
    NodeRef addElement(int group, const QString &text, int code = CatalogueNode::kNoCode);

    const QVector<CatalogueGroup> &groups() const { return m_groups; }
    int groupCount() const { return int(m_groups.size()); }
    int elementCount(int group) const { return int(m_groups[group].elements.size()); }

    const CatalogueNode &node(NodeRef ref) const;
    CatalogueNode &node(NodeRef ref);
    QString text(NodeRef ref) const { return node(ref).text; }
    void setText(NodeRef ref, const QString &text) { node(ref).text = text; }

    int count() const;
    NodeRef first() const;
    NodeRef next(NodeRef ref) const; // invalid after the last node
    NodeRef at(int position) const;  // invalid when out of range
    int position(NodeRef ref) const;

    NodeRef parent(NodeRef ref) const; // invalid for a group node
    bool hasChildren(NodeRef ref) const;

    void remove(NodeRef ref); // a group goes with its elements

    // Sorts the groups, and the elements within each group, stably.
    void sort(const Compare &compare);
    // Moves one node to its sorted place among its siblings; gives its new ref.
    NodeRef resortNode(NodeRef ref, const Compare &compare);

private:
    QVector<CatalogueGroup> m_groups;
};
