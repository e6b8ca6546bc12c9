#include "cardcheck.h"

#include "carddir.h"
#include "carderror.h"
#include "cardfiles.h"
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
void CheckPart(FindingList &findings, const std::function<void()> &part)
{
    try {
        part();
    } catch (const CardError &error) {
        findings.add(Severity::Error, QString(), 0, QStringLiteral("проверка не закончена: %1").arg(error.message()));
    }
}

} // namespace

QVector<Finding> CheckCard()
{
    CheckCardDir();
    FindingList findings;
    QSet<QString> known; // names in the card folder itself
    for (const QString &name : kConfigurationFiles)
        known.insert(QFileInfo(CardFilePath(name)).fileName());
    CheckPart(findings, [&] { CheckCatalogues(findings); });
    CheckPart(findings, [&] { CheckGlobalSettings(findings); });
    CheckPart(findings, [&] {
        for (const QString &file : CheckConcentrators(findings))
            known.insert(file);
    });
    LogCheck logs(findings);
    CheckPart(findings, [&] { logs.run(); });
    CheckPart(findings, [&] {
        UnknownFiles unknown(known, logs);
        unknown.walk(CardDir().chopped(1), true);
        unknown.report(findings);
    });
    return findings.take();
}
