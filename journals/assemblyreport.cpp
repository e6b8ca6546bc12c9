// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/assemblyreport.h"

#include "card/cp1251.h"
#include "journaltext.h"

#include <QFileInfo>

namespace {
constexpr qsizetype kShownTextLength = 200; // a damaged line may run to megabytes
// Only marked for translation here; reasonText looks the translation up when a line is skipped.
const char *const kAckOfSkippedCall = QT_TRANSLATE_NOOP("JournalText", "подтверждение пропущенного вызова");

// An unread time gives no reason text, and skippedLineText then leaves out the brackets.
QString reasonText(SkipReason reason)
{
    return reason == SkipReason::AckOfSkippedCall ? JournalText::tr(kAckOfSkippedCall) : QString();
}
} // namespace

void AssemblyReport::skip(const QString &file, int line, QByteArrayView text, SkipReason reason)
{
    // The count rises even when the list is full: after 1001 skips skippedCount is 1001 and
    // skipped holds 1000.
    if (skippedCount++ < kListed) {
        // Cut before decoding, so that a huge line costs no more than 200 bytes of work.
        const QByteArrayView shown = text.first(std::min(text.size(), kShownTextLength));
        skipped.append(SkippedLine{file, line, Cp1251::decode(shown.data(), shown.size()), reasonText(reason)});
    }
}

void AssemblyReport::skipDay(const QString &file, const QString &reason)
{
    skippedDays.append(SkippedLine{file, 0, reason, QString()});
}

QString skippedLineText(const SkippedLine &line)
{
    const QString name = QFileInfo(line.file).fileName();
    if (line.line == 0)
        return QStringLiteral("%1: %2").arg(name, line.text);
    const QString text = JournalText::tr("%1, строка %2: %3").arg(name).arg(line.line).arg(line.text);
    return line.reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, line.reason);
}

QString skippedLinesMessage(const AssemblyReport &report, int listed)
{
    QStringList lines;
    if (!report.skippedDays.isEmpty()) {
        lines << JournalText::tr("Пропущены журналы, которые не читаются: %1.").arg(report.skippedDays.size());
        for (const SkippedLine &day : report.skippedDays)
            lines << skippedLineText(day);
    }
    if (report.skippedCount == 0)
        return lines.join(QStringLiteral("\r\n"));
    lines << JournalText::tr("Пропущены строки журнала, время которых не читается: %1.").arg(report.skippedCount);
    // Bounded by the kept lines as well as by listed, so the loop stays inside skipped.
    const int shown = std::min<int>(listed, int(report.skipped.size()));
    for (int i = 0; i < shown; ++i)
        lines << skippedLineText(report.skipped[i]);
    // Measured against the full count, not the kept lines: 1500 skipped with 10 shown gives 1490
    // more.
    if (report.skippedCount > shown)
        lines << JournalText::tr("… и ещё %1.").arg(report.skippedCount - shown);
    return lines.join(QStringLiteral("\r\n"));
}
