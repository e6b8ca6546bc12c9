#include "commands.h"

#include "assemblyreport.h"
#include "calljournal.h"
#include "cardcheck.h"
#include "carddir.h"
#include "carderror.h"
#include "descriptoroutput.h"
#include "eventjournal.h"
#include "lognames.h"
#include "journalcsv.h"
#include "journaltable.h"
#include "savefile.h"

#include <unistd.h>

namespace {

void write(QIODevice &device, const QByteArray &bytes)
{
    if (device.write(bytes) != bytes.size())
        throw CardError(QStringLiteral("Не удалось вывести результат: %1").arg(device.errorString()));
}

void writeText(QIODevice &device, const QString &text)
{
    write(device, text.toLocal8Bit());
}

// The journal of the interval, by default the one the pages preset, as the
// page's "Экспорт" writes it unsorted. Skipped lines are listed on err.
int exportJournal(const CommandLine &command, QIODevice &out, QIODevice &err)
{
    const DateInterval preset = presetInterval();
    JournalTable table;
    const auto build = command.action == CommandLine::Action::Events ? buildEventJournal : buildCallJournal;
    const AssemblyReport report = build(command.from.value_or(preset.first), command.to.value_or(preset.last), table, {});
    const QByteArray csv = journalCsvBytes(table);
    if (command.output.isEmpty())
        write(out, csv);
    else
        replaceFile(command.output, csv);
    if (report.skippedCount == 0)
        return kExitOk;
    writeText(err, skippedLinesMessage(report, AssemblyReport::kListed).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                       + u'\n');
    return kExitProblems;
}

int checkCardFolder(QIODevice &out)
{
    const QVector<Finding> findings = checkCard();
    writeText(out, findingsText(findings));
    return hasProblems(findings) ? kExitProblems : kExitOk;
}

int runVerb(const CommandLine &command, QIODevice &out, QIODevice &err)
{
    setCardDir(command.card);
    checkCardDir();
    return command.action == CommandLine::Action::Check ? checkCardFolder(out) : exportJournal(command, out, err);
}

} // namespace

int runCommand(const CommandLine &command, QIODevice &out, QIODevice &err)
{
    try {
        switch (command.action) {
        case CommandLine::Action::Help:
            writeText(out, usageText());
            return kExitOk;
        case CommandLine::Action::Version:
            writeText(out, versionText());
            return kExitOk;
        case CommandLine::Action::Refused:
            writeText(err, command.error + QStringLiteral("\nСправка: mirtan --help\n"));
            return kExitFailed;
        case CommandLine::Action::Events:
        case CommandLine::Action::Calls:
        case CommandLine::Action::Check:
            return runVerb(command, out, err);
        case CommandLine::Action::Window:
            break; // the window is the program entry's to open
        }
    } catch (const CardError &error) {
        err.write((error.message() + u'\n').toLocal8Bit()); // err itself failing leaves nothing to say
        return kExitFailed;
    }
    return kExitFailed;
}

int runCommand(const CommandLine &command)
{
    DescriptorOutput out(STDOUT_FILENO);
    DescriptorOutput err(STDERR_FILENO);
    const int status = runCommand(command, out, err);
    // What the reader did not take was not delivered: no success, but nothing to say either.
    return out.readerGone() ? kExitFailed : status;
}
