#include "finding.h"

#include <algorithm>

QString SeverityText(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("ошибка");
    case Severity::Warning:
        return QStringLiteral("предупреждение");
    case Severity::Info:
        break;
    }
    return QStringLiteral("сведения");
}

QString FindingLine(const Finding &finding)
{
    QString line = SeverityText(finding.severity) + QStringLiteral(": ");
    if (!finding.file.isEmpty())
        line += finding.file + QStringLiteral(": ");
    if (finding.line > 0)
        line += QStringLiteral("строка %1: ").arg(finding.line);
    return line + finding.text;
}

QString FindingsText(const QVector<Finding> &findings)
{
    QString text;
    for (const Finding &finding : findings)
        text += FindingLine(finding) + u'\n';
    return text;
}

bool HasProblems(const QVector<Finding> &findings)
{
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding &f) { return f.severity != Severity::Info; });
}
