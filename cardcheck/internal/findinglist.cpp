// SPDX-License-Identifier: GPL-3.0-or-later
#include "findinglist.h"

#include "cardchecktext.h"

#include <algorithm>
#include <utility>

// Collects findings in the order they come, while addCounted also keeps a count per kind and stops
// listing past kListed. take() turns each surplus into a summary line and empties the object.
void FindingList::add(Severity severity, const QString &file, int line, const QString &text)
{
    m_findings.append(Finding{severity, file, line, text});
}

void FindingList::addCounted(const QString &kind, Severity severity, const QString &file, int line,
                             const QString &text)
{
    auto found = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const Kind &k) { return k.name == kind; });
    if (found == m_kinds.end()) {
        // The first finding of a kind also sets the severity of its summary line.
        m_kinds.append(Kind{kind, severity, 0});
        found = m_kinds.end() - 1;
    }
    // Compares the count before raising it: the 1000th finding is listed, the 1001st only counted.
    if (found->count++ < kListed)
        add(severity, file, line, text);
}

QVector<Finding> FindingList::take()
{
    for (const Kind &kind : std::as_const(m_kinds)) {
        if (kind.count > kListed)
            add(kind.severity, QString(), 0,
                CardCheckText::tr("и ещё %1 такого же вида, не перечислены: %2").arg(kind.count - kListed).arg(kind.name));
    }
    m_kinds.clear();
    return std::exchange(m_findings, {});
}
