// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include "clitext.h"
#include "journals/lognames.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace {

const QString kEvents = QStringLiteral("events");
const QString kCalls = QStringLiteral("calls");
const QString kCheck = QStringLiteral("check");
// Used both to read a date and to print it back, which is how readDate tests the spelling.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kCardSuffix = QStringLiteral("dat");
const QString kStandardOutput = QStringLiteral("-");
constexpr int kHelpColumn = 26;

// The options, with the Russian texts the help shows.
struct Options
{
    QCommandLineOption from{QStringLiteral("from"),
                            CliText::tr("первый день интервала (по умолчанию — первый день журналов карты)"),
                            CliText::tr("ГГГГ-ММ-ДД")};
    QCommandLineOption to{QStringLiteral("to"),
                          CliText::tr("последний день интервала (по умолчанию — последний день журналов)"),
                          CliText::tr("ГГГГ-ММ-ДД")};
    QCommandLineOption output{{QStringLiteral("o"), QStringLiteral("output")},
                              CliText::tr("записать CSV в файл (по умолчанию и для «-» — в стандартный вывод)"),
                              CliText::tr("ФАЙЛ")};
    QCommandLineOption encoding{QStringLiteral("encoding"),
                                CliText::tr("кодировка CSV: cp1251 (по умолчанию) или utf-8"),
                                CliText::tr("КОДИРОВКА")};
    QCommandLineOption noCache{QStringLiteral("no-cache"),
                               CliText::tr("calls: читать каждую запись, не используя сохранённые длительности")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                            CliText::tr("показать эту справку")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               CliText::tr("показать версию программы")};

    // The order here is the order in which the help lists the options. An option left out is
    // unknown to the parser as well.
    QList<QCommandLineOption> all() const { return {from, to, output, encoding, noCache, help, version}; }
};

// Puts back the dashes that option names are stored without: "o" gives "-o", "output" gives
// "--output".
QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Refusals are returned as a value, not printed or thrown: runCommand writes the text to its error
// output and gives kExitFailed. The other fields keep their defaults.
CommandLine refused(const QString &error)
{
    CommandLine command;
    command.action = CommandLine::Action::Refused;
    command.error = error;
    return command;
}

// QCommandLineParser's own messages are English: say it in Russian.
QString parseError(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return CliText::tr("Неизвестный параметр «%1».").arg(dashed(unknown.constFirst()));
    // A value option can lack its value only at the very end.
    return CliText::tr("Параметру «%1» не хватает значения.").arg(arguments.constLast());
}

// The folder of a card path: a folder, or any ".dat" file on the card.
std::optional<QString> CardFolder(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (info.isDir())
        return info.absoluteFilePath();
    // Only the name is tested, in any letter case, and not the contents: "/media/sd/X.DAT" gives
    // "/media/sd".
    if (info.isFile() && info.suffix().compare(kCardSuffix, Qt::CaseInsensitive) == 0)
        return info.absolutePath();
    error = info.exists() ? CliText::tr("«%1» — не файл карты: нужна папка карты или её файл «.dat».").arg(path)
                          : CliText::tr("Нет папки или файла «%1».").arg(path);
    return std::nullopt;
}

// Leaves error untouched on success and sets it on each failure. 2026-02-30 is no calendar date
// and is refused as unreadable; a valid date that isLogDay rejects gets a text of its own.
std::optional<QDate> readDate(const QString &text, QString &error)
{
    const QDate date = QDate::fromString(text, kDateFormat);
    // Printing the date back and comparing holds the user to the one spelling, even where
    // fromString would be more lenient.
    if (!date.isValid() || date.toString(kDateFormat) != text)
        error = CliText::tr("Дата «%1» не читается: нужна дата вида ГГГГ-ММ-ДД, например 2026-12-10.").arg(text);
    else if (!isLogDay(date))
        error = CliText::tr("Дата «%1» — вне журналов телефона: они ведутся с 2000 по 2099 год.").arg(text);
    else
        return date;
    return std::nullopt;
}

// The CSV encodings by the names the option takes, in any case.
std::optional<CommandLine::Encoding> readEncoding(const QString &name, QString &error)
{
    // Lowered for the comparison only; the message quotes the name as it was typed.
    const QString lower = name.toLower();
    if (lower == QLatin1String("cp1251") || lower == QLatin1String("windows-1251"))
        return CommandLine::Encoding::Cp1251;
    if (lower == QLatin1String("utf-8") || lower == QLatin1String("utf8"))
        return CommandLine::Encoding::Utf8;
    error = CliText::tr("Кодировка «%1» не известна: нужна cp1251 или utf-8.").arg(name);
    return std::nullopt;
}

// The refusal of an option of the journal verbs given to another action.
std::optional<QString> journalOptionSet(const QCommandLineParser &parser, const Options &options)
{
    // An option added for events and calls must be listed here too, or check and the window would
    // ignore it without a word.
    const QCommandLineOption journalOnly[] = {options.from, options.to, options.output, options.encoding,
                                              options.noCache};
    for (const QCommandLineOption &option : journalOnly) {
        // The last name is the long one, so a misplaced "-o" is reported as "--output".
        if (parser.isSet(option))
            return CliText::tr("Параметр «%1» — только для команд %2 и %3.")
                .arg(dashed(option.names().constLast()), kEvents, kCalls);
    }
    return std::nullopt;
}

// Expects positional[0] to be one of the three verbs, as parseCommandLine makes sure. The tests
// run in order and the first failure is the one reported: argument count, misplaced options, card,
// dates, encoding.
CommandLine verb(const QCommandLineParser &parser, const Options &options, const QStringList &positional)
{
    const QString &verb = positional[0];
    if (positional.size() < 2)
        return refused(CliText::tr("Не указана карта: mirtan %1 КАРТА.").arg(verb));
    if (positional.size() > 2)
        return refused(CliText::tr("Лишний аргумент «%1».").arg(positional[2]));
    CommandLine command;
    command.action = verb == kEvents ? CommandLine::Action::Events
        : verb == kCalls             ? CommandLine::Action::Calls
                                     : CommandLine::Action::Check;
    if (command.action == CommandLine::Action::Check) {
        if (const auto misplaced = journalOptionSet(parser, options))
            return refused(*misplaced);
    }
    QString error;
    const auto card = CardFolder(positional[1], error);
    if (!card)
        return refused(error);
    command.card = *card;
    // The assignment inside the condition stores the date and tests it at once. Without the option
    // nothing is assigned, and the empty optional later makes exportJournal take the preset end of
    // the interval.
    if (parser.isSet(options.from) && !(command.from = readDate(parser.value(options.from), error)))
        return refused(error);
    if (parser.isSet(options.to) && !(command.to = readDate(parser.value(options.to), error)))
        return refused(error);
    // Compared only when both ends are given. Equal days pass and ask for a single day.
    if (command.from && command.to && *command.from > *command.to)
        return refused(CliText::tr("Первый день интервала (--from %1) позже последнего (--to %2).")
                           .arg(parser.value(options.from), parser.value(options.to)));
    if (parser.isSet(options.encoding)) {
        const auto encoding = readEncoding(parser.value(options.encoding), error);
        if (!encoding)
            return refused(error);
        command.encoding = *encoding;
    }
    // An option not given has an empty value, so leaving it out and giving "-" both end as an
    // empty output, which means standard output.
    const QString output = parser.value(options.output);
    command.output = output == kStandardOutput ? QString() : output;
    command.noCache = parser.isSet(options.noCache);
    return command;
}

CommandLine window(const QCommandLineParser &parser, const Options &options, const QStringList &positional)
{
    // Tested before the arguments are counted, so "mirtan --from 2026-12-01" is refused instead of
    // opening a window that ignores the date.
    if (const auto misplaced = journalOptionSet(parser, options))
        return refused(*misplaced);
    CommandLine command;
    if (positional.isEmpty())
        return command;
    const QString &path = positional[0];
    // A mistyped verb ends here: "mirtan evnts /media/sd" has two arguments, and "mirtan evnts"
    // names a path that does not exist. Hence the text speaks of both commands and card paths.
    if (positional.size() > 1 || !QFileInfo::exists(path))
        return refused(CliText::tr("«%1» — не команда (%2, %3, %4) и не папка или файл карты.")
                           .arg(path, kEvents, kCalls, kCheck));
    // The path exists but can still be a file other than ".dat", which CardFolder refuses with its
    // own message.
    QString error;
    const auto card = CardFolder(path, error);
    if (!card)
        return refused(error);
    command.card = *card;
    return command;
}

QString optionsHelp()
{
    QString text;
    for (const QCommandLineOption &option : Options().all()) {
        QStringList names;
        for (const QString &name : option.names())
            names << dashed(name);
        QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            head += u' ' + option.valueName();
        // Pads to 25 characters and adds a space, so descriptions start after 26. "  -o, --output
        // ФАЙЛ" is 19 long and gets 6 more, then the space. A longer head is not cut; it pushes
        // its description to the right.
        text += head.leftJustified(kHelpColumn - 1) + u' ' + option.description() + u'\n';
    }
    return text;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    const Options options;
    QCommandLineParser parser;
    parser.addOptions(options.all());
    // parse() only reports failure, whereas process() would print its own message and end the
    // program. Both take the program's name as the first argument.
    if (!parser.parse(arguments))
        return refused(parseError(parser, arguments));
    // Comes before any look at the verb, so "mirtan events --help" needs no card. An unknown
    // option has already been refused above, even next to --help.
    if (parser.isSet(options.help)) {
        CommandLine command;
        command.action = CommandLine::Action::Help;
        return command;
    }
    if (parser.isSet(options.version)) {
        CommandLine command;
        command.action = CommandLine::Action::Version;
        return command;
    }
    const QStringList positional = parser.positionalArguments();
    // Verbs match exactly, letter case included, and win over a path of the same name: a card
    // folder called "events" has to be given as "./events".
    if (!positional.isEmpty() && (positional[0] == kEvents || positional[0] == kCalls || positional[0] == kCheck))
        return verb(parser, options, positional);
    return window(parser, options, positional);
}

// A text for each line of the help, so that no text to translate holds a line break.
QString usageText()
{
    // The options' heading must stay the last entry, since usageText puts the output of
    // optionsHelp right after this list. Empty strings make blank lines.
    const QStringList usage{
        CliText::tr("Использование:"),
        CliText::tr("  mirtan                  открыть окно и выбрать карту"),
        CliText::tr("  mirtan КАРТА            открыть окно сразу на карте"),
        CliText::tr("  mirtan events КАРТА [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] [--output ФАЙЛ]"),
        CliText::tr("                     [--encoding КОДИРОВКА]"),
        CliText::tr("                          журнал событий за интервал в CSV, байт в байт как «Экспорт»"),
        CliText::tr("  mirtan calls КАРТА [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] [--output ФАЙЛ]"),
        CliText::tr("                     [--encoding КОДИРОВКА]"),
        CliText::tr("                          журнал ПГС за интервал в CSV"),
        CliText::tr("  mirtan check КАРТА      проверить файлы карты и перечислить замечания"),
        QString(),
        CliText::tr("КАРТА — папка карты или любой её файл «.dat». Команды events, calls и check"),
        CliText::tr("не открывают окна, не требуют дисплея и ничего не пишут на карту."),
        QString(),
        CliText::tr("Параметры:"),
    };
    const QStringList notes{
        QString(),
        CliText::tr("CSV по умолчанию пишется в кодировке cp1251, как его пишет «Экспорт» на странице"),
        CliText::tr("журнала и как его читают Excel и программы диспетчерской; --encoding utf-8 —"),
        CliText::tr("для grep, sort и awk в терминале UTF-8. Справка и сообщения выводятся"),
        CliText::tr("в кодировке терминала (локали), в локали C — в UTF-8."),
        QString(),
        CliText::tr("Коды завершения:"),
        CliText::tr("  0  всё прочитано; у check — нет ни ошибок, ни предупреждений"),
        CliText::tr("  1  events, calls: пропущены повреждённые строки журналов (они перечислены"),
        CliText::tr("     в стандартном потоке ошибок); check: есть ошибки или предупреждения"),
        CliText::tr("  2  карта не читается, или неверны команда, дата или путь"),
        QString(),
        CliText::tr("Примеры:"),
        QStringLiteral("  mirtan events /media/sd --from 2026-12-01 --to 2026-12-31 --output events.csv"),
        CliText::tr("  mirtan calls /media/sd -o - --encoding utf-8 | grep Ленина"),
    };
    // join() leaves no break after the last entry, so one is added to each list; optionsHelp ends
    // its lines itself.
    return usage.join(u'\n') + u'\n' + optionsHelp() + notes.join(u'\n') + u'\n';
}

QString versionText()
{
    // The parts join as adjacent literals, so MIRTAN_VERSION must be defined as a quoted string.
    return QStringLiteral("mirtan " MIRTAN_VERSION "\n");
}
