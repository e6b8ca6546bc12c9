// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cardopen.h"

#include "card/cardfiles.h"
#include "card/cardpath.h"
#include "staletemporaries.h"

#include <QRegularExpression>

namespace {

// The files the program writes in the card folder: the configuration files
// and the concentrator files "1NN.dat", in any case.
bool isCardFileName(const QString &name)
{
    // Built once, on the first call. Escaping makes the dot in each name match only a dot, and the
    // anchors keep out longer names such as "ggs.dat.backup".
    static const QRegularExpression pattern = [] {
        QStringList files{QStringLiteral("1[0-9]{2}\\.dat")};
        for (const QString &file : kConfigurationFiles)
            files << QRegularExpression::escape(file);
        return QRegularExpression(QStringLiteral("^(%1)$").arg(files.join(u'|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return pattern.match(name).hasMatch();
}

} // namespace

Card openCard(const QString &folder)
{
    Card card(folder);
    // A folder lacking any required catalogue may be no card at all, so nothing is deleted from
    // it.
    if (missingCatalogues(card).isEmpty())
        removeStaleTemporaries(card.folder());
    return card;
}

QStringList missingCatalogues(const Card &card)
{
    QStringList missing;
    // kGeneralSettingsFile is not asked for: a card without it still counts as complete.
    for (const QString &required : {kNameCatalogueFile, kPgsCatalogueFile, kSensorCatalogueFile}) {
        // A folder of that name, or a link leading out of the card, counts as missing too.
        if (!card.file(required).isFile())
            missing << required;
    }
    return missing;
}

int removeStaleTemporaries(const QString &folder)
{
    return removeUnheldTemporaries(folder, isCardFileName);
}
