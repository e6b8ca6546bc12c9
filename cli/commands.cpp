#include "commands.h"

#include "assemblyreport.h"
#include "calljournal.h"
#include "cardcheck.h"
#include "carddir.h"
#include "carderror.h"
#include "eventjournal.h"
#include "journal.h"
#include "journalcsv.h"
#include "journaltable.h"
#include "savefile.h"

#include <QFile>

#include <cstdio>

namespace {

void Write(QIODevice &device, const QByteArray &bytes)
{
    if (device.write(bytes) != bytes.size())
        throw CardError(QStringLiteral("Не удалось вывести результат: %1").arg(device.errorString()));
}

void WriteText(QIODevice &device, const QString &text)
{
    Write(device, text.toLocal8Bit());
}

// The journal of the interval, by default the one the pages preset, as the
// page's "Экспорт" writes it unsorted. Skipped lines are listed on err.
int ExportJournal(const CommandLine &command, QIODevice &out, QIODevice &err)
{
    QDate first;
    QDate last;
    TJournal().PresetInterval(first, last);
    JournalTable table;
    const auto build = command.action == CommandLine::Action::Events ? BuildEventJournal : BuildCallJournal;
    const AssemblyReport report = build(command.from.value_or(first), command.to.value_or(last), table, {});
    const QByteArray csv = JournalCsvBytes(table);
    if (command.output.isEmpty())
        Write(out, csv);
    else
        ReplaceFile(command.output, csv);
    if (report.skippedCount == 0)
        return kExitOk;
    WriteText(err, SkippedLinesMessage(report, AssemblyReport::kListed).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                       + u'\n');
    return kExitProblems;
}

int CheckCardFolder(QIODevice &out)
{
    const QVector<Finding> findings = CheckCard();
    WriteText(out, FindingsText(findings));
    return HasProblems(findings) ? kExitProblems : kExitOk;
}

int RunVerb(const CommandLine &command, QIODevice &out, QIODevice &err)
{
    SetCardDir(command.card);
    CheckCardDir();
    return command.action == CommandLine::Action::Check ? CheckCardFolder(out) : ExportJournal(command, out, err);
}

} // namespace

int RunCommand(const CommandLine &command, QIODevice &out, QIODevice &err)
{
    try {
        switch (command.action) {
        case CommandLine::Action::Help:
            WriteText(out, UsageText());
            return kExitOk;
        case CommandLine::Action::Version:
            WriteText(out, VersionText());
            return kExitOk;
        case CommandLine::Action::Refused:
            WriteText(err, command.error + QStringLiteral("\nСправка: mirtan --help\n"));
            return kExitFailed;
        case CommandLine::Action::Events:
        case CommandLine::Action::Calls:
        case CommandLine::Action::Check:
            return RunVerb(command, out, err);
        case CommandLine::Action::Window:
            break; // the window is the program entry's to open
        }
    } catch (const CardError &error) {
        err.write((error.message() + u'\n').toLocal8Bit()); // err itself failing leaves nothing to say
        return kExitFailed;
    }
    return kExitFailed;
}

int RunCommand(const CommandLine &command)
{
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    return RunCommand(command, out, err);
}
