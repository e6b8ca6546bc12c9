// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardcheck/cardcheck.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "cardfolder.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests what checkCard() reports about a card folder. A card from writeSoundCard() must give no
// findings; the table-driven test then harms a fresh copy in one way per row of damages() and
// compares the findings, in order, by severity, file, line and part of the text. The rows hold
// lambdas that run later, inside that test's loop, after the sound files are written. Their line
// numbers are counted from the constants below, so a change to the sound card shifts them.
// Separate tests cover a second spelling of a log's name, the cap on listed lines, the cutting of
// long names, the demo card staying unchanged and a folder that is gone.
const QString kConc = QStringLiteral("102.dat");
// The date in the name must read as yy-mm-dd, or the check reports the name itself as a finding.
const QString kLog = QStringLiteral("15-01-18.log");

// Concentrator 2: name 1; PGS 1, 2 and free; sensors 1, 2, then free; sensor 2
// inverted, sensor 1 delayed (flags from sensor 5 down to sensor 1).
const QStringList kConcLines{"1", "1", "2", "255", "1", "2", "255", "255", "255",
                             "0", "0", "0", "0", "0", "0", "1", "0", "0", "1"};

const QString kLogText = QStringLiteral(
    "08:00:00 0 0 4 0\n"
    "10:00:00 2 1 2 1 A7 Дверь\n"
    "10:00:20 2 1 2 2 A7 Дверь\n"
    "10:05:30 2 1 2 0 A7 Дверь\n"
    "11:00:00 2 2 1 0 REC\\0001.WAV A7 Пост\n"
    "11:00:05 2 2 1 2 REC\\0001.WAV A7 Пост\n");

// A card every part of which the program reads as it should.
void writeSoundCard(const TempCard &card)
{
    // The empty line before 255 closes the list of names. Without it the check warns that the last
    // name is not shown in the editor, as the row "names not closed" expects.
    card.writeText(kNameCatalogueFile, QStringLiteral("0-___\n1-Склад\n2-Котельная\n\n255-Удалить\n"));
    // The codes follow the line positions, 0 for the group and then 1 and 2, and 255 closes the
    // file. The concentrator uses 1, 2 and 255 from here, so dropping one of them also brings a
    // finding in 102.dat.
    card.writeText(kPgsCatalogueFile, QStringLiteral("0-Охрана\n1-Пост\n2-Вахта\n255-Резерв"));
    card.writeText(kSensorCatalogueFile, QStringLiteral("0-Двери\n1-Дверь\n2-Окно\n255-Резерв"));
    card.writeText(kGeneralSettingsFile, QStringLiteral("3\n1\n"));
    // The file's number is 100 more than the concentrator's: 102.dat is concentrator 2, as 150.dat
    // in the table is reported as 50. Joining 19 entries and adding one newline gives exactly the
    // 19 lines the check asks for.
    card.writeText(kConc, kConcLines.join(u'\n') + u'\n');
    card.writeText(kLog, kLogText);
    QDir(card.dir()).mkdir(QStringLiteral("REC"));
    // The calls in kLogText name this recording, so without it the sound card would already have
    // findings. REC stays in place for the damages that write further recordings into it.
    card.write(QStringLiteral("REC/0001.WAV"), wavHeader(16000, 160000));
}

// Writes 102.dat anew from kConcLines with one line changed. The line is counted from 1, as in the
// findings, and must lie in 1 to 19 because the index is not checked. A second call on the same
// card undoes the first, since it starts from the sound lines again.
void writeConcLine(const TempCard &card, int line, const QString &text)
{
    QStringList lines = kConcLines;
    lines[line - 1] = text;
    card.writeText(kConc, lines.join(u'\n') + u'\n');
}

struct Expected
{
    Severity severity;
    // Compared in full with the finding's file, after decoding as UTF-8; a file inside a folder is
    // written with a forward slash, as in REC/old.wav.
    const char *file;
    int line;
    const char *text; // a part of the finding's text
};

// A row of the table: the harm done to a sound card and the complete list of findings it must
// bring, in the order checkCard() returns them. A finding missing from the list fails the row just
// as a wrong one does.
struct Damage
{
    const char *what;
    std::function<void(const TempCard &)> damage;
    std::vector<Expected> expected;
};

// Streamed into the assertions, so that a failure prints the whole list of findings and not just
// the one compared.
std::string Listing(const QVector<Finding> &findings)
{
    return findingsText(findings).toStdString();
}

const Severity E = Severity::Error;
const Severity W = Severity::Warning;
const Severity I = Severity::Info;

std::vector<Damage> damages()
{
    return {
        // Catalogues.
        {"a required catalogue missing",
         [](const TempCard &card) { QFile::remove(card.path(kPgsCatalogueFile)); },
         {{E, "ggs.dat", 0, "файла нет: без него программа не откроет карту"}}},
        {"a code that is no number",
         [](const TempCard &card) { card.writeText(kSensorCatalogueFile, QStringLiteral("0-Двери\n1-Дверь\nx-Окно\n255-Резерв")); },
         {{E, "dvx.dat", 3, "код не читается как число: программа не загрузит каталог"},
          {W, "102.dat", 6, "датчик 2: кода «2» нет в «dvx.dat»"}}},
        {"codes out of their positions",
         [](const TempCard &card) { card.writeText(kPgsCatalogueFile, QStringLiteral("0-Охрана\n1-Пост\n3-Вахта\n255-Резерв")); },
         {{W, "ggs.dat", 3, "код «3» не соответствует месту строки в файле: сохранение каталога заменит его на 2"},
          {W, "102.dat", 3, "ПГС 2: кода «2» нет в «ggs.dat»: программа покажет «Резерв», а сохранение запишет код «255»"}}},
        {"a ninth group",
         [](const TempCard &card) {
             QString text;
             for (int g = 0; g < 8; ++g)
                 text += QStringLiteral("%1-G%2\n%3-E%2\n").arg(g * 32).arg(g).arg(g * 32 + 1);
             card.writeText(kPgsCatalogueFile, text + QStringLiteral("0-G8\n255-Резерв"));
         },
         {{W, "ggs.dat", 17, "код «0» не соответствует месту строки в файле: сохранение каталога заменит его на 256"},
          {E, "ggs.dat", 17, "группа «G8» — 9-я, а файл вмещает не более 8 групп"},
          {W, "102.dat", 3, "ПГС 2: кода «2» нет"}}},
        {"a 32nd element",
         [](const TempCard &card) {
             QString text = QStringLiteral("0-Охрана\n");
             for (int k = 1; k <= 32; ++k)
                 text += QStringLiteral("%1-E%2\n").arg(qMin(k, 31)).arg(k);
             card.writeText(kSensorCatalogueFile, text + QStringLiteral("255-Резерв"));
         },
         {{W, "dvx.dat", 33, "код «31» не соответствует месту строки в файле: сохранение каталога заменит его на 32"},
          {E, "dvx.dat", 33, "элементов в группе «Охрана»: 32, а файл вмещает не более 31"}}},
        {"an element that would take code 255",
         [](const TempCard &card) {
             QString text;
             for (int g = 0; g < 8; ++g)
                 text += QStringLiteral("%1-G%2\n").arg(g * 32).arg(g);
             for (int k = 1; k <= 31; ++k)
                 text += QStringLiteral("%1-E%2\n").arg(224 + k).arg(k);
             card.writeText(kPgsCatalogueFile, text + QStringLiteral("255-Резерв"));
         },
         {{E, "ggs.dat", 39, "элементов в группе «G7»: 31, а файл вмещает не более 30"},
          {W, "102.dat", 2, "ПГС 1: кода «1» нет"},
          {W, "102.dat", 3, "ПГС 2: кода «2» нет"}}},
        {"a name twice",
         [](const TempCard &card) { card.writeText(kSensorCatalogueFile, QStringLiteral("0-Двери\n1-Дверь\n2-Дверь\n255-Резерв")); },
         {{W, "dvx.dat", 3, "название «Дверь» уже есть в строке 2"}}},
        {"no closing line",
         [](const TempCard &card) { card.writeText(kPgsCatalogueFile, QStringLiteral("0-Охрана\n1-Пост\n2-Вахта")); },
         {{E, "ggs.dat", 0, "нет строки с названием «Резерв»: концентратор со свободным каналом или датчиком не сохранится"},
          {W, "102.dat", 4, "ПГС 3: кода «255» нет в «ggs.dat»: программа покажет «Резерв», а сохранение не удастся"}}},
        {"names not closed",
         [](const TempCard &card) { card.writeText(kNameCatalogueFile, QStringLiteral("0-___\n1-Склад\n2-Котельная\n")); },
         {{W, "naimen.dat", 3, "файл кончается названием «Котельная», а редактор концентраторов не показывает"}}},
        {"names out of their positions",
         [](const TempCard &card) { card.writeText(kNameCatalogueFile, QStringLiteral("0-___\n1-Склад\nB-Котельная\n\n255-Удалить\n")); },
         {{W, "naimen.dat", 3, "код «B» не соответствует месту строки в файле: сохранение каталога заменит его на 2"}}},
        {"more names than codes",
         [](const TempCard &card) {
             QString text = QStringLiteral("0-___\n");
             for (int i = 1; i <= 255; ++i)
                 text += QStringLiteral("%1-N%1\n").arg(i);
             // The empty line and the 255 line close the file as in the sound card, leaving the
             // number of names as the sole finding.
             card.writeText(kNameCatalogueFile, text + QStringLiteral("\n255-Удалить\n"));
         },
         {{E, "naimen.dat", 256, "названий в файле: 255, а он вмещает не более 254"}}},
        {"a name longer than the telephone's",
         [](const TempCard &card) {
             card.writeText(kSensorCatalogueFile, QStringLiteral("0-Двери\n1-Дверь машинного помещения\n2-Окно\n255-Резерв"));
         },
         {{W, "dvx.dat", 2, "название «Дверь машинного помещения» длиннее 20 символов"},
          {W, "102.dat", 5, "датчик 1: название «Дверь машинного помещения» длиннее 20 символов"}}},
        // General settings.
        {"no general settings",
         [](const TempCard &card) { QFile::remove(card.path(kGeneralSettingsFile)); },
         {{I, "pb.dat", 0, "файла нет: телефон и программа берут общие настройки по умолчанию"}}},
        {"general settings that do not read",
         [](const TempCard &card) { card.writeText(kGeneralSettingsFile, QStringLiteral("три\n1\n")); },
         {{E, "pb.dat", 0, "файл не читается (Файл \"pb.dat\": Invalid numeric input)"}}},
        {"general settings out of range",
         [](const TempCard &card) { card.writeText(kGeneralSettingsFile, QStringLiteral("9\n7\n")); },
         {{W, "pb.dat", 0, "чувствительность 9 вне 2…4: программа покажет 2, и сохранение запишет 2"},
          {W, "pb.dat", 0, "второе значение 7 — ни 1 («Да»), ни 2 («Нет»)"}}},
        // Concentrator files.
        {"a concentrator file of 18 lines",
         [](const TempCard &card) { card.writeText(kConc, kConcLines.mid(1).join(u'\n') + u'\n'); },
         {{E, "102.dat", 0, "Файл настроек поврежден: строк в нём 18 вместо 19"}}},
        {"a name code no line holds",
         [](const TempCard &card) { writeConcLine(card, 1, QStringLiteral("9")); },
         {{W, "102.dat", 1,
           "название концентратора: кода «9» нет в «naimen.dat»: программа не покажет названия, а сохранение "
           "запишет код «0»"}}},
        {"a sensor code no line holds",
         [](const TempCard &card) { writeConcLine(card, 6, QStringLiteral("40")); },
         {{W, "102.dat", 6, "датчик 2: кода «40» нет в «dvx.dat»"}}},
        {"a flag of a sensor in use that does not read",
         [](const TempCard &card) { writeConcLine(card, 16, QStringLiteral("да")); },
         {{E, "102.dat", 16,
           "датчик 2: флаг инверсии «да» не читается как число: программа остановит загрузку концентратора на этом "
           "датчике"}}},
        {"a flag of a free sensor that does not read",
         [](const TempCard &card) { writeConcLine(card, 11, QStringLiteral("?")); },
         {{W, "102.dat", 11, "датчик 5: флаг задержки «?» не читается как число: датчик свободен"}}},
        {"a flag neither 0 nor 1",
         [](const TempCard &card) { writeConcLine(card, 19, QStringLiteral("2")); },
         {{W, "102.dat", 19, "датчик 1: флаг задержки «2» — не 0 и не 1"}}},
        {"a concentrator number out of range",
         [](const TempCard &card) { card.write(QStringLiteral("150.dat"), card.read(kConc)); },
         {{W, "150.dat", 0, "номер концентратора 50 вне 2…11"}}},
        // Day logs.
        {"lines whose time does not read",
         [](const TempCard &card) {
             // Two kinds of bad time with different outcomes: a minute that is no number makes the
             // journal skip the line, while 25:00:00 has digits throughout but no such hour and is
             // shown as it stands.
             card.writeText(kLog, kLogText + QStringLiteral("12:0x:00 2 1 2 1 A7 Дверь\n25:00:00 0 0 4 0\n"));
         },
         {{E, "15-01-18.log", 7, "время «12:0x:00» не читается: журнал пропускает эту строку"},
          {E, "15-01-18.log", 8, "время «25:00:00» не читается: журнал покажет его как есть"}}},
        {"a call whose time does not read, skipped by the call journal as that line",
         [](const TempCard &card) {
             // The recording named here exists, so the time is the one thing to report, and it
             // must be reported once although the line is a call.
             card.writeText(kLog, kLogText + QStringLiteral("11:0x:00 2 2 1 0 REC\\0001.WAV A7 Пост\n"));
         },
         {{E, "15-01-18.log", 7, "время «11:0x:00» не читается: журнал пропускает эту строку"}}},
        {"records no journal shows",
         [](const TempCard &card) { card.writeText(kLog, kLogText + QStringLiteral("\n12:00:00 3 2\n12:01:00 2 1 2 7 A7 Дверь\n")); },
         {{W, "15-01-18.log", 8, "запись «12:00:00 3 2» не читается как событие или вызов"},
          {W, "15-01-18.log", 9, "запись «12:01:00 2 1 2 7 A7 Дверь» не читается как событие или вызов"}}},
        {"log names the journals do not read",
         [](const TempCard &card) {
             // The contents are no log record either, but a log whose name does not read as a date
             // brings one finding, for its name.
             card.writeText(QStringLiteral("notes.log"), QStringLiteral("x\n"));
             card.writeText(QStringLiteral("15-1-19.log"), QStringLiteral("08:00:00 0 0 4 0\n"));
             // The name does read as a date, in the year 2000, so it is mentioned as information
             // and not as a warning. It comes after the two unreadable names although it sorts
             // before them.
             card.writeText(QStringLiteral("00-01-01.log"), QStringLiteral("08:00:00 0 0 4 0\n"));
         },
         {{W, "15-1-19.log", 0, "имя журнала не читается как дата «гг-мм-дд.log»"},
          {W, "notes.log", 0, "имя журнала не читается как дата «гг-мм-дд.log»"},
          {I, "00-01-01.log", 0, "журнал датирован 01.01.2000"}}},
        {"recordings missing, unreadable, outside the card or not named",
         [](const TempCard &card) {
             // 43 bytes are one short of the usual 44-byte WAV header, so the file exists but
             // cannot be read. The log spells it rec\SHORT.WAV: the finding must be that it does
             // not read, not that it is missing, which needs a lookup that ignores case.
             card.write(QStringLiteral("REC/short.wav"), wavHeader(16000, 160000).left(43));
             card.writeText(kLog, kLogText + QStringLiteral("12:00:00 2 2 1 1 REC\\0002.WAV A7 Пост\n"
                                                            "12:01:00 2 2 1 1 rec\\SHORT.WAV A7 Пост\n"
                                                            "12:02:00 2 2 1 1 ..\\0001.WAV A7 Пост\n"
                                                            "12:03:00 2 2 1 1  A7 Пост\n")
                                + QStringLiteral("12:04:00 2 2 1 1 ") + QStringLiteral("a\\").repeated(32)
                                + QStringLiteral("x.wav A7 Пост\n"));
         },
         {{W, "15-01-18.log", 7, "записи «REC\\0002.WAV» нет на карте: длительность будет «??:??»"},
          {W, "15-01-18.log", 8, "запись «rec\\SHORT.WAV» не читается"},
          {E, "15-01-18.log", 9, "запись «..\\0001.WAV» названа за пределами карты"},
          {W, "15-01-18.log", 10, "у вызова не указана запись"},
          {E, "15-01-18.log", 11, "названа длиннее 260 знаков или глубже 32 папок"}}},
        // Files the program does not know.
        {"unknown files and folders",
         [](const TempCard &card) {
             // The findings come sorted with capitals before small letters: 1ab.dat, Backup,
             // REC/old.wav, notes.txt.
             card.writeText(QStringLiteral("notes.txt"), QStringLiteral("x\n"));
             // Starts with 1 and ends in .dat like a concentrator's file, but the rest is no
             // number.
             card.writeText(QStringLiteral("1ab.dat"), QStringLiteral("x\n"));
             // A readable recording, reported because no log names it.
             card.write(QStringLiteral("REC/old.wav"), wavHeader(16000, 160000));
             QDir(card.dir()).mkdir(QStringLiteral("Backup"));
         },
         {{I, "1ab.dat", 0, "файл не известен программе"},
          {I, "Backup", 0, "папка не известна программе"},
          {I, "REC/old.wav", 0, "файл не известен программе"},
          {I, "notes.txt", 0, "файл не известен программе"}}},
    };
}

} // namespace

// The baseline for the table: if the sound card had a finding of its own, the counts of the rows
// would be off too, so look here first when many rows fail.
TEST(CardCheck, SoundCardHasNothingToSay)
{
    TempCard card;
    writeSoundCard(card);
    const QVector<Finding> findings = checkCard(card.card());
    EXPECT_TRUE(findings.isEmpty()) << Listing(findings);
}

TEST(CardCheck, EachDamageIsFoundWhereItLies)
{
    for (const Damage &d : damages()) {
        SCOPED_TRACE(d.what);
        // A new folder for each row, so that one damage cannot show up in the findings of the
        // next.
        TempCard card;
        writeSoundCard(card);
        d.damage(card);
        const QVector<Finding> findings = checkCard(card.card());
        EXPECT_EQ(findings.size(), qsizetype(d.expected.size())) << Listing(findings);
        // The count is checked with EXPECT and a continue, not ASSERT, so the remaining damages
        // still run. Leaving here also keeps the index below within the findings.
        if (findings.size() != qsizetype(d.expected.size()))
            continue;
        for (size_t i = 0; i < d.expected.size(); ++i) {
            const Expected &e = d.expected[i];
            const Finding &f = findings[qsizetype(i)];
            EXPECT_EQ(f.severity, e.severity) << Listing(findings);
            EXPECT_EQ(f.file, QString::fromUtf8(e.file)) << Listing(findings);
            EXPECT_EQ(f.line, e.line) << Listing(findings);
            // Part of the text is enough, so a row may quote just the start of a long message.
            EXPECT_TRUE(f.text.contains(QString::fromUtf8(e.text))) << Listing(findings);
        }
    }
}

// Only where names keep their case can a day have two logs.
TEST(CardCheck, ALogUnderAnotherSpellingOfItsDayIsWarned)
{
    TempCard card;
    writeSoundCard(card);
    card.writeText(QStringLiteral("15-01-18.LOG"), QStringLiteral("08:00:00 0 0 4 0\n"));
    // Where case is ignored, the second write goes to the same file and one entry is left, so
    // there is nothing to test. The filter matches both spellings because QDir ignores case in
    // name filters by default.
    if (QDir(card.dir()).entryList({QStringLiteral("15-01-18.*")}, QDir::Files).size() != 2)
        GTEST_SKIP() << "the file system ignores case";
    const QVector<Finding> findings = checkCard(card.card());
    ASSERT_EQ(findings.size(), 1) << Listing(findings);
    EXPECT_EQ(findings[0].severity, W);
    // The log with the usual small-letter ending counts as the day's own; the other spelling is
    // the one warned about.
    EXPECT_EQ(findings[0].file, QStringLiteral("15-01-18.LOG"));
    EXPECT_EQ(findings[0].line, 0);
    EXPECT_TRUE(findings[0].text.contains(QStringLiteral("журнал этого дня уже есть под другим написанием имени")))
        << Listing(findings);
}

// The demo card as it ships: a call whose recording was lost, and no name
// longer than the telephone shows. The check reads it and writes nothing.
TEST(CardCheck, DemoCardFindingsAndNothingWritten)
{
    QTemporaryDir folder;
    copyDemoCard(folder.path());
    // Taken after copying and before the check, so that a difference later can come from the check
    // alone.
    const auto before = folderSnapshot(folder.path());
    const QVector<Finding> findings = checkCard(Card(folder.path()));

    // The whole text is compared, so one more finding on the demo card fails the test as well.
    EXPECT_EQ(findingsText(findings),
              QStringLiteral(
                  "предупреждение: 26-12-12.log: строка 3: записи «REC\\0004.WAV» нет на карте: длительность будет "
                  "«??:??»\n"));
    EXPECT_EQ(folderSnapshot(folder.path()), before);
    // Compares with the source folder, which the snapshots cannot do: a copy that left files out
    // would equal itself before and after.
    EXPECT_EQ(folderEntries(folder.path()).size(), folderEntries(QStringLiteral(MIRTAN_EXAMPLE_CARD)).size());
}

TEST(CardCheck, DamagedLinesBeyondTheListAreCounted)
{
    TempCard card;
    writeSoundCard(card);
    QString broken;
    const int extra = 5;
    // Five lines more than the 1000 that are listed one by one; the rest are summed up in a single
    // closing finding.
    for (int i = 0; i < 1000 + extra; ++i)
        broken += QStringLiteral("1x:00:00 2 1 2 1 A7 Дверь\n");
    card.writeText(kLog, kLogText + broken);
    const QVector<Finding> findings = checkCard(card.card());
    ASSERT_EQ(findings.size(), 1000 + 1);
    EXPECT_EQ(findings[999].line, 1006);
    EXPECT_EQ(findingLine(findings.last()),
              QStringLiteral("ошибка: и ещё 5 такого же вида, не перечислены: строки журналов, время которых не читается"));
}

// A name is quoted whole up to 60 characters and cut after them, however
// long the log made it: the one of tens of kilobytes as well.
TEST(CardCheck, RecordingNamesAreQuotedUpTo60Characters)
{
    TempCard card;
    writeSoundCard(card);
    // 56 letters and the four characters of ".wav" make exactly 60, the longest name quoted whole;
    // one more letter gives the shortest that is cut.
    const QString sixty = QString(56, u'n') + QStringLiteral(".wav");
    const QString sixtyOne = u'n' + sixty;
    // 16000 * 2 + 5 = 32005 characters. It breaks the length and depth limits, so it is reported
    // for those and not as missing.
    const QString deep = QStringLiteral("a\\").repeated(16000) + QStringLiteral("x.wav");
    QString calls;
    for (const QString &name : {sixty, sixtyOne, deep})
        calls += QStringLiteral("12:00:00 2 2 1 1 %1 A7 Пост\n").arg(name);
    card.writeText(kLog, kLogText + calls);
    const QVector<Finding> findings = checkCard(card.card());
    ASSERT_EQ(findings.size(), 3) << Listing(findings);
    const QString missing = QStringLiteral("записи «%1» нет на карте: длительность будет «??:??»");
    // Compared in full, which proves that no ellipsis follows a name of 60 characters.
    EXPECT_EQ(findings[0].text, missing.arg(sixty));
    EXPECT_EQ(findings[1].text, missing.arg(sixtyOne.left(60) + u'…'));
    // The failure message is cut to 200 characters in case the name was quoted whole.
    EXPECT_TRUE(findings[2].text.startsWith(QStringLiteral("запись «%1…» названа длиннее").arg(deep.left(60))))
        << findings[2].text.left(200).toStdString();
}

TEST(CardCheck, FolderGoneIsAnError)
{
    QString gone;
    {
        TempCard card;
        // The path outlives the TempCard, whose folder goes away with it at the end of this block.
        gone = card.dir();
    }
    // The Card is built inside the macro, so the error may come from opening the folder or from
    // checking it.
    EXPECT_THROW(checkCard(Card(gone)), CardError);
}
