// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include "card/cardpath.h"
#include "screens/settings/cataloguetreemodel.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

// The catalogue kinds of "Служебные файлы", in the order of its kind choice.
enum class CatalogueKind { Pgs, Discrete, Names };

// The card file of each kind.
const QString &catalogueFileOf(CatalogueKind kind);

// The editing state of "Служебные файлы", without any widget: one catalogue
// at a time (PGS, discrete signals or names) as a tree model, the tree as
// loaded or last saved, whether its file is damaged, and where a save writes.
// Catalogue codes are positions, so while concentrators are configured
// nothing is deleted and a save keeps the user's order; the page says at each
// save whether to sort. The page asks the user and forwards the answers here.
// Loading and saving throw CardError (the page reports it).
class CatalogueEditor
{
    Q_DECLARE_TR_FUNCTIONS(CatalogueEditor)

public:
    explicit CatalogueEditor(Card card);

    CatalogueTreeModel &model() { return m_model; }
    const CatalogueTree &tree() const { return m_model.tree(); }
    CatalogueKind kind() const { return m_kind; }

    // Reads the kind's catalogue from the card, dropping edits. A file that
    // is missing loads as an empty catalogue; one that is on the card but
    // stops part way is damaged: none of it is shown and damage() gives the
    // fault. What shows afterwards, even after a failure, is what edits
    // depart from.
    void load(CatalogueKind kind);
    // Whether the kind shown was loaded, so that a file saved elsewhere is
    // read again.
    bool isLoaded() const;

    const QString &damage() const { return m_damage; } // empty while not damaged
    QString damageAdvice() const; // why a save of a damaged file is refused
    void checkNotDamaged() const; // throws damageAdvice() for a damaged file
    // A new, empty catalogue in the damaged file's place, written by the next
    // save; the groups of "dvx.dat" are fixed, so that file is only to be mended.
    bool canStartNew() const { return m_kind != CatalogueKind::Discrete; }
    void startNew();

    // Names compared by their first 20 characters (the cut on drawing is no edit).
    bool hasUnsavedEdits() const;
    void discardEdits();

    // What a save asks about first. Calls to the first PGS group play NA.WAV:
    // the group a sort would put first instead, if any.
    std::optional<QString> groupFirstAfterSort() const;
    // Names longer than the card holds, as "«long» → «cut»" lines, in the
    // order found (loaded first, then shown).
    QStringList shortenedNames() const;
    // Cuts the names to 20 characters, sorts when asked (ordinal by text; the
    // groups of "Дискретные сигналы" keep their order) and writes the file.
    // False when no catalogue was loaded. Throws as checkNotDamaged, and the
    // writer's errors.
    bool save(bool sorting);

    // The format's limits on an edit.
    bool groupLimitReached() const; // PGS holds at most eight groups
    int elementLimit(int group) const;
    bool elementLimitReached(int group) const { return tree().elementCount(group) >= elementLimit(group); }
    // The groups of "Дискретные сигналы" are fixed: one with elements stays.
    bool isFixedGroup(NodeRef ref) const;
    void cutName(NodeRef ref); // to 20 characters, when longer

private:
    int compareNodes(const CatalogueNode &a, const CatalogueNode &b, bool groupLevel) const;
    void cutAllNames();

    Card m_card;
    CatalogueTreeModel m_model;
    CatalogueKind m_kind = CatalogueKind::Pgs;
    CatalogueTree m_loadedTree;
    QString m_damage;
    bool m_startedNew = false; // the tree replaces a damaged file with a new catalogue
    // Where a save writes each kind: the names file as last loaded, found
    // or not, so that a save creates it; the PGS or sensor catalogue only once
    // loaded whole, so that a save never replaces it with the part read before
    // an error. None before the kind's first load.
    std::optional<CardPath> m_namesPath;
    std::optional<CardPath> m_cataloguePath;
};
