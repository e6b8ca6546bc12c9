// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// One row of the table below: a command line and what parsing it must give. Rows that are accepted
// leave error empty, and rows that are refused, or that name no card, leave card empty, so the
// same three comparisons serve for both.
struct Case
{
    QStringList arguments; // after the program; "CARD" stands for the card folder
    Action action;
    QString card;  // "CARD" for the card folder
    QString error; // Refused: the whole message
};

class ParseTest : public ::testing::Test
{
protected:
    // The parser looks at the disk to tell a card from a mistyped verb, so the files must exist
    // before parse runs. One has a card file's extension and the other does not, which gives both
    // the accepted and the refused case.
    void SetUp() override
    {
        for (const char *name : {"naimen.dat", "notes.txt"}) {
            QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString card() const { return folder.path(); }

    // Takes the list by value so that the placeholder can be replaced in place without touching
    // the table. It also finds CARD inside a longer argument: "CARD/naimen.dat" becomes the file's
    // path in the temporary folder. The program's name goes in front because the parser expects a
    // full command line.
    CommandLine parse(QStringList arguments) const
    {
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("CARD"), card());
        return parseCommandLine(QStringList{QStringLiteral("mirtan")} + arguments);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ParseTest, ActionsAndRefusals)
{
    // Despite its name this is a refusal, not the help text. It is shared by the rows that give
    // --from without a verb and with check, neither of which has an interval.
    const QString help = QStringLiteral("Параметр «--from» — только для команд events и calls.");
    // The date rows separate the reasons for refusal. 2026-02-30 has the right shape but is no day
    // of the calendar, 2026-2-3 is a real day without the leading zeros, and 1999-12-31 and
    // 2100-01-01 lie one day outside the accepted years. The first and last accepted days,
    // 2000-01-01 and 2099-12-31, pass, and so does an interval of one day, where --from equals
    // --to.
    const std::vector<Case> cases{
        {{}, Action::Window, QString(), QString()},
        {{"CARD"}, Action::Window, "CARD", QString()},
        {{"CARD/naimen.dat"}, Action::Window, "CARD", QString()},
        {{"CARD/notes.txt"}, Action::Refused, QString(),
         "«CARD/notes.txt» — не файл карты: нужна папка карты или её файл «.dat»."},
        {{"chek"}, Action::Refused, QString(), "«chek» — не команда (events, calls, check) и не папка или файл карты."},
        {{"CARD", "CARD"}, Action::Refused, QString(),
         "«CARD» — не команда (events, calls, check) и не папка или файл карты."},
        {{"CARD", "--from", "2026-12-10"}, Action::Refused, QString(), help},
        {{"--help"}, Action::Help, QString(), QString()},
        {{"events", "-?"}, Action::Help, QString(), QString()},
        {{"-v"}, Action::Version, QString(), QString()},
        {{"events", "CARD"}, Action::Events, "CARD", QString()},
        {{"calls", "CARD/naimen.dat"}, Action::Calls, "CARD", QString()},
        {{"check", "CARD"}, Action::Check, "CARD", QString()},
        {{"events"}, Action::Refused, QString(), "Не указана карта: mirtan events КАРТА."},
        {{"check", "CARD", "more"}, Action::Refused, QString(), "Лишний аргумент «more»."},
        {{"events", "CARD/missing"}, Action::Refused, QString(), "Нет папки или файла «CARD/missing»."},
        {{"check", "CARD", "--from", "2026-12-10"}, Action::Refused, QString(), help},
        {{"check", "CARD", "-o", "x.csv"}, Action::Refused, QString(),
         "Параметр «--output» — только для команд events и calls."},
        {{"events", "CARD", "--from", "2026-02-30"}, Action::Refused, QString(),
         "Дата «2026-02-30» не читается: нужна дата вида ГГГГ-ММ-ДД, например 2026-12-10."},
        {{"events", "CARD", "--to", "2026-2-3"}, Action::Refused, QString(),
         "Дата «2026-2-3» не читается: нужна дата вида ГГГГ-ММ-ДД, например 2026-12-10."},
        {{"events", "CARD", "--to=10.12.2026"}, Action::Refused, QString(),
         "Дата «10.12.2026» не читается: нужна дата вида ГГГГ-ММ-ДД, например 2026-12-10."},
        {{"events", "CARD", "--from", "1999-12-31"}, Action::Refused, QString(),
         "Дата «1999-12-31» — вне журналов телефона: они ведутся с 2000 по 2099 год."},
        {{"calls", "CARD", "--to", "2100-01-01"}, Action::Refused, QString(),
         "Дата «2100-01-01» — вне журналов телефона: они ведутся с 2000 по 2099 год."},
        {{"events", "CARD", "--from", "2026-12-11", "--to", "2026-12-10"}, Action::Refused, QString(),
         "Первый день интервала (--from 2026-12-11) позже последнего (--to 2026-12-10)."},
        {{"events", "CARD", "--to", "2026-12-10", "--from", "2000-01-01"}, Action::Events, "CARD", QString()},
        {{"calls", "CARD", "--from", "2099-12-31", "--to", "2099-12-31"}, Action::Calls, "CARD", QString()},
        {{"events", "CARD", "--to"}, Action::Refused, QString(), "Параметру «--to» не хватает значения."},
        {{"events", "CARD", "--frob"}, Action::Refused, QString(), "Неизвестный параметр «--frob»."},
        {{"-x"}, Action::Refused, QString(), "Неизвестный параметр «-x»."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine command = parse(c.arguments);
        EXPECT_EQ(command.action, c.action);
        // The row is const and replace changes the string it is called on, so a copy is made
        // first. An empty expectation stays empty, which checks that a refusal leaves no card
        // behind.
        EXPECT_EQ(command.card, QString(c.card).replace(QStringLiteral("CARD"), card()));
        EXPECT_EQ(command.error, QString(c.error).replace(QStringLiteral("CARD"), card()));
    }
}

TEST_F(ParseTest, JournalVerbTakesItsIntervalAndOutputAnywhere)
{
    // Options stand before the verb, between it and the card, and after the card, in both the
    // spaced and the "=" form. The verb and the card are therefore found by their order among the
    // arguments that are not options.
    const CommandLine command =
        parse({"--to", "2026-12-31", "events", "-o", "out.csv", "CARD", "--from=2026-12-01"});
    EXPECT_EQ(command.action, Action::Events);
    EXPECT_EQ(command.card, card());
    EXPECT_EQ(command.from, QDate(2026, 12, 1));
    EXPECT_EQ(command.to, QDate(2026, 12, 31));
    EXPECT_EQ(command.output, QStringLiteral("out.csv"));

    const CommandLine defaults = parse({"calls", "CARD"});
    // An end of the interval that was not given stays unset instead of getting a default date, so
    // whoever uses the command can tell the two apart.
    EXPECT_FALSE(defaults.from);
    EXPECT_FALSE(defaults.to);
    EXPECT_TRUE(defaults.output.isEmpty());
}

TEST_F(ParseTest, DashIsStandardOutputAndTheEncodingIsChecked)
{
    using Encoding = CommandLine::Encoding;
    // A dash gives the same empty output as no option at all, so empty means standard output.
    // "./-" is kept as typed, which leaves a way to name a file "-". Encoding names match
    // regardless of case, and UTF8 is taken as well as utf-8.
    const struct
    {
        QStringList arguments; // after "events CARD"
        QString output;
        Encoding encoding;
        QString error; // refused with this message; empty: accepted
    } cases[] = {
        {{}, QString(), Encoding::Cp1251, QString()},
        {{"-o", "-"}, QString(), Encoding::Cp1251, QString()},
        {{"--output=-"}, QString(), Encoding::Cp1251, QString()},
        {{"-o", "./-"}, "./-", Encoding::Cp1251, QString()},
        {{"--encoding", "utf-8"}, QString(), Encoding::Utf8, QString()},
        {{"--encoding=UTF8", "-o", "-"}, QString(), Encoding::Utf8, QString()},
        {{"--encoding", "cp1251"}, QString(), Encoding::Cp1251, QString()},
        {{"--encoding", "Windows-1251"}, QString(), Encoding::Cp1251, QString()},
        {{"--encoding", "koi8-r"}, QString(), Encoding::Cp1251, "Кодировка «koi8-r» не известна: нужна cp1251 или utf-8."},
        {{"--encoding"}, QString(), Encoding::Cp1251, "Параметру «--encoding» не хватает значения."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLine command = parse(QStringList{"events", "CARD"} + c.arguments);
        EXPECT_EQ(command.action, c.error.isEmpty() ? Action::Events : Action::Refused);
        EXPECT_EQ(command.error, c.error);
        // After a refusal only the action and the message count. The output and encoding in those
        // rows are fillers and are not compared.
        if (c.error.isEmpty()) {
            EXPECT_EQ(command.output, c.output);
            EXPECT_EQ(command.encoding, c.encoding);
        }
    }
    // The value itself is valid here, so the refusal comes from the verb alone.
    EXPECT_EQ(parse({"check", "CARD", "--encoding", "utf-8"}).error,
              QStringLiteral("Параметр «--encoding» — только для команд events и calls."));
}

TEST(Usage, HelpNamesEveryOptionInRussian)
{
    const QString usage = usageText();
    // The option lines are matched with their inner spaces, so shifting the columns of the help
    // breaks this test as surely as changing the words.
    for (const char *part : {"Использование:", "mirtan events КАРТА", "mirtan calls КАРТА", "mirtan check КАРТА",
                             "  --from ГГГГ-ММ-ДД       первый день интервала",
                             "  -o, --output ФАЙЛ       записать CSV в файл", "«-» — в стандартный вывод",
                             "  --encoding КОДИРОВКА    кодировка CSV: cp1251 (по умолчанию) или utf-8",
                             "CSV по умолчанию пишется в кодировке cp1251", "  -h, --help, -?", "  -v, --version",
                             "Коды завершения:"})
        EXPECT_TRUE(usage.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(versionText().startsWith(QStringLiteral("mirtan 0.")));
}
