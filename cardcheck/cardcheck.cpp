// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardcheck/cardcheck.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "cardchecktext.h"
#include "cataloguecheck.h"
#include "concentratorcheck.h"
#include "findinglist.h"
#include "logcheck.h"
#include "unknownfiles.h"

#include <QFileInfo>

#include <functional>

namespace {

// Runs one part of the check; a part that fails as a whole is a finding,
// and the other parts go on.
void checkPart(FindingList &findings, const std::function<void()> &part)
{
    try {
        part();
    } catch (const CardError &error) {
        findings.add(Severity::Error, QString(), 0, CardCheckText::tr("проверка не закончена: %1").arg(error.message()));
    }
}

} // namespace

QVector<Finding> checkCard(const Card &card)
{
    card.check();
    FindingList findings;
    QSet<QString> known; // names in the card folder itself
    for (const QString &name : kConfigurationFiles)
        known.insert(QFileInfo(card.filePath(name)).fileName());
    checkPart(findings, [&] { checkCatalogues(card, findings); });
    checkPart(findings, [&] { checkGlobalSettings(card, findings); });
    checkPart(findings, [&] {
        for (const QString &file : checkConcentrators(card, findings))
            known.insert(file);
    });
    LogCheck logs(card, findings);
    checkPart(findings, [&] { logs.run(); });
    checkPart(findings, [&] {
        UnknownFiles unknown(card, known, logs);
        unknown.walk(card.folder().chopped(1), true);
        unknown.report(findings);
    });
    return findings.take();
}
