// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardcheck/finding.h"

#include "cardchecktext.h"

#include <algorithm>

QString severityText(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return CardCheckText::tr("ошибка");
    case Severity::Warning:
        return CardCheckText::tr("предупреждение");
    // Info leaves the switch for the return below it, which also gives every path through the
    // function a result.
    case Severity::Info:
        break;
    }
    return CardCheckText::tr("сведения");
}

QString findingLine(const Finding &finding)
{
    QString line = severityText(finding.severity) + QStringLiteral(": ");
    if (!finding.file.isEmpty())
        line += finding.file + QStringLiteral(": ");
    if (finding.line > 0)
        line += CardCheckText::tr("строка %1: ").arg(finding.line);
    return line + finding.text;
}

QString findingsText(const QVector<Finding> &findings)
{
    QString text;
    for (const Finding &finding : findings)
        text += findingLine(finding) + u'\n';
    return text;
}

bool hasProblems(const QVector<Finding> &findings)
{
    // An empty list has no problems, nor has one holding only Info findings.
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding &f) { return f.severity != Severity::Info; });
}
