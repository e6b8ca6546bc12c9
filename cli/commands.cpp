// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cp1251.h"
#include "card/savefile.h"
#include "cardcheck/cardcheck.h"
#include "cli/localeencoder.h"
#include "clitext.h"
#include "devicefile.h"
#include "journals/assemblyreport.h"
#include "journals/calljournal.h"
#include "journals/durationcache.h"
#include "journals/eventjournal.h"
#include "journals/journalcsv.h"
#include "journals/lognames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

void writeBytes(QIODevice &device, const QByteArray &bytes)
{
    if (device.write(bytes) != bytes.size())
        throw CardError(CliText::tr("Не удалось вывести результат: %1").arg(device.errorString()));
}

// True when the card folder holds a day log or a card file (".dat"). A folder
// with neither is no card (a mount point with no card in it, a wrong path):
// its empty journal would pass for days without events.
bool holdsCardFiles(const Card &card)
{
    const QString cardSuffix = QStringLiteral(".dat");
    const QStringList names =
        QDir(card.folder()).entryList({u'*' + cardSuffix, u'*' + kLogSuffix}, QDir::Files | QDir::Hidden);
    return std::any_of(names.cbegin(), names.cend(), [&cardSuffix](const QString &name) {
        return name.endsWith(cardSuffix, Qt::CaseInsensitive) || tryLogNameToDate(QFileInfo(name).completeBaseName());
    });
}

CardError notSaved(const QString &path, const QString &reason)
{
    return CardError(CliText::tr("Не удалось сохранить файл \"%1\": %2").arg(path, reason));
}

// True when path, or the file a link at path names, lies in the card folder:
// the folders compared by their real paths, so that no other spelling of the
// card and no link into it passes.
bool liesInCardFolder(const Card &card, const QString &path)
{
    const QFileInfo info(path);
    QStringList places{info.absoluteFilePath()};
    if (info.isSymLink())
        places << info.symLinkTarget();
    for (const QString &place : places) {
        const QFileInfo placeInfo(place);
        const QString folder = QFileInfo(placeInfo.absolutePath()).canonicalFilePath();
        if (!folder.isEmpty() && card.containsRealPath(folder + u'/' + placeInfo.fileName()))
            return true;
    }
    return false;
}

// The verbs read the card and never write to it: an output file there would
// replace a card file (a day log, a catalogue) by the CSV.
void refuseOutputIntoCard(const Card &card, const QString &output)
{
    if (liesInCardFolder(card, output))
        throw CardError(CliText::tr("Файл «%1» лежит в папке карты: команды events и calls только читают карту "
                                    "и ничего на неё не записывают.")
                            .arg(output));
}

// A device or a pipe (/dev/null, /dev/stdout, NUL) is written in place;
// a file is replaced whole by the card writer.
void writeOutput(const QString &path, const QByteArray &bytes, CommandLine::Encoding encoding)
{
    const DeviceWrite device = writeToDevice(path, bytes, encoding);
    if (!device.failure.isEmpty())
        throw notSaved(path, device.failure);
    if (!device.isDevice)
        replaceFile(CardPath(path), bytes);
}

// The page's export bytes in the encoding asked for: UTF-8 carries the same
// cells, read back from the code page.
QByteArray encodedCsv(const QByteArray &cp1251Csv, CommandLine::Encoding encoding)
{
    return encoding == CommandLine::Encoding::Utf8 ? Cp1251::decode(cp1251Csv).toUtf8() : cp1251Csv;
}

// The journal of the interval, by default the one the pages preset, as the
// page's "Экспорт" writes it unsorted. Skipped lines are listed on err.
int exportJournal(const Card &card, const CommandLine &command, const TextOutput &out, const TextOutput &err)
{
    if (!holdsCardFiles(card))
        throw CardError(CliText::tr("В папке «%1» нет ни журналов, ни файлов карты: карта не вставлена или путь неверен.")
                            .arg(command.card));
    if (!command.output.isEmpty())
        refuseOutputIntoCard(card, command.output);
    const DateInterval preset = presetInterval(card);
    const QDate first = command.from.value_or(preset.first);
    const QDate last = command.to.value_or(preset.last);
    AssemblyReport report;
    QByteArray cp1251Csv;
    if (command.action == CommandLine::Action::Events) {
        EventJournal events;
        report = buildEventJournal(card, first, last, events);
        cp1251Csv = journalCsvBytes(events, kEventTitles);
    } else {
        std::optional<DurationCache> cache;
        if (!command.noCache)
            cache.emplace(card.key());
        CallJournal calls;
        report = buildCallJournalCached(card, first, last, calls, cache ? &*cache : nullptr);
        cp1251Csv = journalCsvBytes(calls, kCallTitles);
    }
    const QByteArray csv = encodedCsv(cp1251Csv, command.encoding);
    if (command.output.isEmpty())
        writeBytes(out.device, csv);
    else
        writeOutput(command.output, csv, command.encoding);
    if (!report.skippedAny())
        return kExitOk;
    err.write(skippedLinesMessage(report, AssemblyReport::kListed).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
              + u'\n');
    return kExitProblems;
}

int checkCardFolder(const Card &card, const TextOutput &out)
{
    const QVector<Finding> findings = checkCard(card);
    out.write(findingsText(findings));
    return hasProblems(findings) ? kExitProblems : kExitOk;
}

int runVerb(const CommandLine &command, const TextOutput &out, const TextOutput &err)
{
    const Card card(command.card);
    card.check();
    return command.action == CommandLine::Action::Check ? checkCardFolder(card, out)
                                                        : exportJournal(card, command, out, err);
}

} // namespace

void TextOutput::write(const QString &text) const
{
    writeBytes(device, encoder.encode(text));
}

int runCommand(const CommandLine &command, const TextOutput &out, const TextOutput &err)
{
    try {
        switch (command.action) {
        case CommandLine::Action::Help:
            out.write(usageText());
            return kExitOk;
        case CommandLine::Action::Version:
            out.write(versionText());
            return kExitOk;
        case CommandLine::Action::Refused:
            err.write(QStringList{command.error, CliText::tr("Справка: mirtan --help")}.join(u'\n') + u'\n');
            return kExitFailed;
        case CommandLine::Action::Events:
        case CommandLine::Action::Calls:
        case CommandLine::Action::Check:
            return runVerb(command, out, err);
        case CommandLine::Action::Window:
            break; // the window is the program entry's to open
        }
    } catch (const CardError &error) {
        // err itself failing leaves nothing to say
        err.device.write(err.encoder.encode(error.message() + u'\n'));
        return kExitFailed;
    }
    return kExitFailed;
}
