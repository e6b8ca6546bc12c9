// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cataloguetree.h"

#include <algorithm>

// Keeps groups and their elements in nested vectors and addresses nodes by index pairs. A group's
// element index is -1, and the arithmetic for walking and positions relies on it: adding 1 gives
// the first element, or offset 0 within the group. Adding appends, so earlier refs keep their
// meaning. Neither node nor addElement checks its indexes, so they must fit the tree as it now
// stands.
NodeRef CatalogueTree::addGroup(const QString &text, int code)
{
    m_groups.append(CatalogueGroup{CatalogueNode{text, code}, {}});
    return NodeRef{groupCount() - 1, NodeRef::kGroup};
}

NodeRef CatalogueTree::addElement(int group, const QString &text, int code)
{
    m_groups[group].elements.append(CatalogueNode{text, code});
    return NodeRef{group, elementCount(group) - 1};
}

const CatalogueNode &CatalogueTree::node(NodeRef ref) const
{
    const CatalogueGroup &g = m_groups[ref.group];
    return ref.isGroup() ? g.node : g.elements[ref.element];
}

CatalogueNode &CatalogueTree::node(NodeRef ref)
{
    CatalogueGroup &g = m_groups[ref.group];
    return ref.isGroup() ? g.node : g.elements[ref.element];
}

int CatalogueTree::count() const
{
    int n = 0;
    for (const CatalogueGroup &g : m_groups)
        n += 1 + int(g.elements.size());
    return n;
}

NodeRef CatalogueTree::first() const
{
    return m_groups.isEmpty() ? NodeRef{} : NodeRef{0, NodeRef::kGroup};
}

NodeRef CatalogueTree::next(NodeRef ref) const
{
    if (!ref.isValid())
        return {};
    // For a group ref this asks about element 0, so a group steps into its elements before the
    // next group.
    if (ref.element + 1 < elementCount(ref.group))
        return NodeRef{ref.group, ref.element + 1};
    if (ref.group + 1 < groupCount())
        return NodeRef{ref.group + 1, NodeRef::kGroup};
    return {};
}

NodeRef CatalogueTree::at(int position) const
{
    if (position < 0)
        return {};
    for (int g = 0; g < groupCount(); ++g) {
        // With groups of 2 and 3 elements, position 4 passes the first (4 - 3 = 1) and lands on
        // element 0 of the second; a remainder of 0 gives element -1, the group itself.
        if (position <= elementCount(g))
            return NodeRef{g, position - 1};
        position -= 1 + elementCount(g);
    }
    return {};
}

int CatalogueTree::position(NodeRef ref) const
{
    int pos = 0;
    for (int g = 0; g < ref.group; ++g)
        pos += 1 + elementCount(g);
    // The reverse of at: a group adds 0, its first element 1. The ref must be valid, as the
    // default one gives 0 like the first node.
    return pos + ref.element + 1;
}

NodeRef CatalogueTree::parent(NodeRef ref) const
{
    return ref.isValid() && !ref.isGroup() ? NodeRef{ref.group, NodeRef::kGroup} : NodeRef{};
}

bool CatalogueTree::hasChildren(NodeRef ref) const
{
    return ref.isGroup() && elementCount(ref.group) > 0;
}

void CatalogueTree::remove(NodeRef ref)
{
    if (ref.isGroup())
        m_groups.removeAt(ref.group);
    else if (ref.isValid())
        m_groups[ref.group].elements.removeAt(ref.element);
}

void CatalogueTree::sort(const Compare &compare)
{
    // Whole groups are moved, so the elements travel with their group node.
    std::stable_sort(m_groups.begin(), m_groups.end(), [&](const CatalogueGroup &a, const CatalogueGroup &b) {
        return compare(a.node, b.node, true) < 0;
    });
    for (CatalogueGroup &g : m_groups) {
        std::stable_sort(g.elements.begin(), g.elements.end(), [&](const CatalogueNode &a, const CatalogueNode &b) {
            return compare(a, b, false) < 0;
        });
    }
}

NodeRef CatalogueTree::resortNode(NodeRef ref, const Compare &compare)
{
    if (!ref.isValid())
        return ref;
    const bool groupLevel = ref.isGroup();
    const int count = groupLevel ? groupCount() : elementCount(ref.group);
    const int from = groupLevel ? ref.group : ref.element;
    const CatalogueNode moving = node(ref);
    auto siblingAt = [&](int i) -> const CatalogueNode & {
        return groupLevel ? m_groups[i].node : m_groups[ref.group].elements[i];
    };
    // The others are sorted: its place is after every one that does not sort after it.
    int to = 0;
    for (int i = 0; i < count; ++i) {
        if (i != from && compare(siblingAt(i), moving, groupLevel) <= 0)
            ++to;
    }
    if (groupLevel) {
        // The count left out the moved node, which makes it the final index move expects: in B, D,
        // F with B renamed E, only D counts, so E goes to 1.
        m_groups.move(from, to);
        return NodeRef{to, NodeRef::kGroup};
    }
    m_groups[ref.group].elements.move(from, to);
    return NodeRef{ref.group, to};
}
