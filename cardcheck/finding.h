// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVector>

// One thing the card check found: how grave it is, where, and what it means
// for the telephone or the program, in a Russian sentence.

enum class Severity { Error, Warning, Info };

struct Finding
{
    Severity severity = Severity::Info;
    QString file; // relative to the card folder, as the card spells it; empty for the card as a whole
    int line = 0; // from 1; 0 when the finding concerns the whole file
    QString text;

    bool operator==(const Finding &o) const
    {
        return severity == o.severity && file == o.file && line == o.line && text == o.text;
    }
};

// "ошибка", "предупреждение", "сведения".
QString severityText(Severity severity);

// "ошибка: 102.dat: строка 7: <text>"; the file and the line are left out
// when there are none.
QString findingLine(const Finding &finding);

// The findings one a line, each ended by "\n": the form of the text report.
QString findingsText(const QVector<Finding> &findings);

// True when any finding is an error or a warning.
bool hasProblems(const QVector<Finding> &findings);
