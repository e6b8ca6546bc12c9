// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardcheck/finding.h"

#include <QString>
#include <QVector>

// The findings of a check as it makes them. Findings of a kind that can come
// by the thousand (a damaged log, a folder of lost recordings) are listed up
// to kListed of each kind; the rest are counted and summed up in one line
// per kind at the end, so that the report stays readable.
class FindingList
{
public:
    static constexpr int kListed = 1000;

    void add(Severity severity, const QString &file, int line, const QString &text);
    // kind names the findings in the summary line: "строки журналов, время
    // которых не читается".
    void addCounted(const QString &kind, Severity severity, const QString &file, int line, const QString &text);

    // The findings in the order made, then the summaries.
    QVector<Finding> take();

private:
    struct Kind
    {
        QString name;
        Severity severity;
        int count;
    };

    QVector<Finding> m_findings;
    QVector<Kind> m_kinds;
};
