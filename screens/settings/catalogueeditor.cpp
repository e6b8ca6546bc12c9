// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/settings/catalogueeditor.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/cataloguefile.h"
#include "card/namesfile.h"
#include "card/savefile.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace {

// %1: the catalogue file. The groups of "dvx.dat" are fixed, so a new, empty
// one could never be filled: that file can only be mended.
const char *const kDamaged = QT_TRANSLATE_NOOP("CatalogueEditor", "Файл \"%1\" повреждён: исправьте его или начните новый каталог");
const char *const kDamagedFixedGroups = QT_TRANSLATE_NOOP("CatalogueEditor", "Файл \"%1\" повреждён: исправьте его");

// The same groups and elements, texts compared by their first `limit` characters.
bool sameNames(const CatalogueTree &a, const CatalogueTree &b, int limit)
{
    const auto same = [limit](const CatalogueNode &x, const CatalogueNode &y) {
        return x.text.left(limit) == y.text.left(limit);
    };
    return std::equal(a.groups().begin(), a.groups().end(), b.groups().begin(), b.groups().end(),
                      [&](const CatalogueGroup &x, const CatalogueGroup &y) {
                          return same(x.node, y.node)
                                 && std::equal(x.elements.begin(), x.elements.end(), y.elements.begin(),
                                               y.elements.end(), same);
                      });
}

// Ordinal order of UTF-16 code units, the shorter text first when one begins the other.
int ordinalCompare(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

} // namespace

const QString &catalogueFileOf(CatalogueKind kind)
{
    switch (kind) {
    case CatalogueKind::Pgs:
        return kPgsCatalogueFile;
    case CatalogueKind::Discrete:
        return kSensorCatalogueFile;
    case CatalogueKind::Names:
        break;
    }
    return kNameCatalogueFile;
}

CatalogueEditor::CatalogueEditor(Card card) : m_card(std::move(card))
{
    m_model.setEditable(true);
}

void CatalogueEditor::load(CatalogueKind kind)
{
    m_kind = kind;
    // What shows after the load, even one that failed, is what edits depart from.
    const auto loaded = qScopeGuard([this] { m_loadedTree = m_model.tree(); });
    m_model.clearSortOrder();
    m_startedNew = false;
    m_damage.clear();
    const CardPath path = m_card.file(catalogueFileOf(kind));
    try {
        if (kind == CatalogueKind::Names) {
            m_namesPath = path;
            m_model.load([&path](CatalogueTree &tree) { NamesFile::read(path, &tree); });
            return;
        }
        m_cataloguePath = CardPath(QString()); // a save fails until the file has read whole
        m_model.load([&path](CatalogueTree &tree) { CatalogueFile::read(path, tree); });
        m_cataloguePath = path;
    } catch (const CardError &error) {
        if (path.isFile()) {
            m_model.load([](CatalogueTree &tree) { tree.clear(); });
            m_damage = error.message();
        }
        throw;
    }
}

bool CatalogueEditor::isLoaded() const
{
    return m_kind == CatalogueKind::Names ? m_namesPath.has_value() : m_cataloguePath.has_value();
}

QString CatalogueEditor::damageAdvice() const
{
    return tr(canStartNew() ? kDamaged : kDamagedFixedGroups).arg(catalogueFileOf(m_kind));
}

void CatalogueEditor::startNew()
{
    m_model.load([](CatalogueTree &tree) { tree.clear(); });
    m_loadedTree = m_model.tree();
    m_damage.clear();
    m_startedNew = true;
}

bool CatalogueEditor::hasUnsavedEdits() const
{
    return !sameNames(m_model.tree(), m_loadedTree, kMaxNameLength);
}

void CatalogueEditor::discardEdits()
{
    m_model.load([this](CatalogueTree &tree) { tree = m_loadedTree; });
}

std::optional<QString> CatalogueEditor::groupFirstAfterSort() const
{
    if (m_kind != CatalogueKind::Pgs)
        return std::nullopt;
    const QVector<CatalogueGroup> &groups = m_model.tree().groups();
    const auto first = std::min_element(groups.begin(), groups.end(),
                                        [this](const CatalogueGroup &a, const CatalogueGroup &b) {
                                            return compareNodes(a.node, b.node, true) < 0;
                                        });
    if (first == groups.begin())
        return std::nullopt;
    return first->node.text;
}

// Names written by other tools may be longer than the telephone shows: the
// tree shows their beginnings, and the save writes only those.
QStringList CatalogueEditor::shortenedNames() const
{
    QSet<QString> saved; // what the save writes
    const CatalogueTree &tree = m_model.tree();
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref))
        saved.insert(tree.text(ref).left(kMaxNameLength));
    QStringList lines;
    for (const CatalogueTree *names : {&m_loadedTree, &tree}) {
        for (NodeRef ref = names->first(); ref.isValid(); ref = names->next(ref)) {
            const QString text = names->text(ref);
            const QString cut = text.left(kMaxNameLength);
            const QString line = QStringLiteral("«%1» → «%2»").arg(text, cut);
            if (text.size() > kMaxNameLength && saved.contains(cut) && !lines.contains(line))
                lines << line;
        }
    }
    return lines;
}

void CatalogueEditor::checkNotDamaged() const
{
    if (!m_damage.isEmpty())
        throw CardError(damageAdvice());
}

bool CatalogueEditor::save(bool sorting)
{
    checkNotDamaged();
    cutAllNames();
    m_model.clearSortOrder();
    if (sorting)
        m_model.sortBy([this](const CatalogueNode &a, const CatalogueNode &b, bool groupLevel) {
            return compareNodes(a, b, groupLevel);
        });
    const bool names = m_kind == CatalogueKind::Names;
    std::optional<CardPath> target = names ? m_namesPath : m_cataloguePath;
    if (!target)
        return false;
    if (!names && m_startedNew)
        target = m_card.file(catalogueFileOf(m_kind));
    replaceFile(*target, names ? NamesFile::toBytes(m_model.tree()) : CatalogueFile::toBytes(m_model.tree()));
    m_loadedTree = m_model.tree();
    return true;
}

// A node whose name changes may move in a sorted tree: the walk starts
// again after each cut.
void CatalogueEditor::cutAllNames()
{
    const CatalogueTree &tree = m_model.tree();
    const auto overLong = [&tree] {
        for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
            if (tree.text(ref).size() > kMaxNameLength)
                return ref;
        }
        return NodeRef();
    };
    for (NodeRef ref = overLong(); ref.isValid(); ref = overLong())
        m_model.setText(ref, tree.text(ref).left(kMaxNameLength));
}

void CatalogueEditor::cutName(NodeRef ref)
{
    if (ref.isValid() && tree().text(ref).size() > kMaxNameLength)
        m_model.setText(ref, tree().text(ref).left(kMaxNameLength));
}

// The saved order: ordinal by text; the groups of "Дискретные сигналы" keep theirs.
int CatalogueEditor::compareNodes(const CatalogueNode &a, const CatalogueNode &b, bool groupLevel) const
{
    if (groupLevel && m_kind == CatalogueKind::Discrete)
        return 0;
    return ordinalCompare(a.text, b.text);
}

bool CatalogueEditor::groupLimitReached() const
{
    return m_kind == CatalogueKind::Pgs && tree().groupCount() >= CatalogueFile::kMaxGroups;
}

int CatalogueEditor::elementLimit(int group) const
{
    return CatalogueFile::maxElements(group);
}

bool CatalogueEditor::isFixedGroup(NodeRef ref) const
{
    return m_kind == CatalogueKind::Discrete && tree().hasChildren(ref);
}
