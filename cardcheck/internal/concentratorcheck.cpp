// SPDX-License-Identifier: GPL-3.0-or-later
#include "concentratorcheck.h"

#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/cardinteger.h"
#include "card/cardlines.h"
#include "card/concentratorfile.h"
#include "card/concentratorlist.h"
#include "cardchecktext.h"
#include "findinglist.h"

#include <QFileInfo>

#include <optional>
#include <tuple>

namespace {

// Reads the listed concentrator files and adds findings for catalogue codes that do not resolve,
// resolved names that are too long and flags that do not parse or are not 0 or 1.
// checkConcentrators loads the catalogues and the listing once, then runs a single
// ConcentratorCheck over the numbers. check() sets m_file and m_lines, which the code and flag
// checks read, so those run only after the line count has been confirmed. An unresolved code is
// also run through nameToCode, to tell what a save would put in its place. Without catalogues the
// code checks are skipped, but the flags are still checked.
constexpr int kPgsChannels = int(std::tuple_size_v<decltype(ConcentratorSettings::pgs)>);
constexpr int kSensors = int(std::tuple_size_v<decltype(ConcentratorSettings::sensors)>);

// The three catalogues as the concentrator page holds them.
struct Catalogues
{
    QStringList sensorCatalogue;
    QStringList pgsCatalogue;
    QStringList nameCatalogue;
};

// One line of the file that holds a code, and how the page names what it holds.
struct CodeLine
{
    int line;      // from 0
    QString what;  // "название", "ПГС 2", "датчик 4"
    // Points into the Catalogues given to codeLines, so an entry must not outlive them.
    const QStringList *list;
    QString catalogueFile;
    // Empty for the concentrator's own name, which checkCode words as no name being shown.
    QString unresolved; // what the page shows for a code it does not find
};

// The code a save would write for a caption, or none when the save fails.
std::optional<QString> savedCode(const QString &caption, const QStringList &list)
{
    // A CardError here is an answer, not a failure of the check: checkCode turns the empty result
    // into the words that the save will not succeed.
    try {
        return nameToCode(caption, list);
    } catch (const CardError &) {
        return std::nullopt;
    }
}

// Builds the table that checkCode is run over. Positions count from 0 and captions from 1, so k =
// 1 gives "ПГС 2" on line kConcFirstPgsLine + 1.
QVector<CodeLine> codeLines(const Catalogues &catalogues)
{
    QVector<CodeLine> lines{{kConcNameLine, CardCheckText::tr("название концентратора"), &catalogues.nameCatalogue,
                             kNameCatalogueFile, QString()}};
    for (int k = 0; k < kPgsChannels; ++k)
        lines.append({kConcFirstPgsLine + k, CardCheckText::tr("ПГС %1").arg(k + 1), &catalogues.pgsCatalogue, kPgsCatalogueFile,
                      kReserve});
    for (int k = 0; k < kSensors; ++k)
        lines.append({kConcFirstSensorLine + k, CardCheckText::tr("датчик %1").arg(k + 1), &catalogues.sensorCatalogue,
                      kSensorCatalogueFile, kReserve});
    return lines;
}

class ConcentratorCheck
{
public:
    // Keeps references to all three arguments, the optional included, so they must live as long as
    // this object.
    ConcentratorCheck(const Card &card, FindingList &findings, const std::optional<Catalogues> &catalogues)
        : m_card(card), m_findings(findings), m_catalogues(catalogues)
    {
    }

    void check(const QString &number);
    const QString &file() const { return m_file; } // the file last checked, as the card spells it

private:
    // Here line counts from 1, and 0 stands for the file as a whole; callers holding an index into
    // m_lines add 1.
    void add(Severity severity, int line, const QString &text) { m_findings.add(severity, m_file, line, text); }
    bool sensorInUse(int k) const;
    void checkCode(const CodeLine &code);
    void checkFlag(int k, int line, const QString &what);

    const Card &m_card;
    FindingList &m_findings;
    const std::optional<Catalogues> &m_catalogues;
    QString m_file;
    QStringList m_lines;
};

void ConcentratorCheck::check(const QString &number)
{
    const CardPath path = concentratorFile(m_card, number);
    // Set before anything can fail, so that findings and file() name this file even when it cannot
    // be read.
    m_file = QFileInfo(path.path()).fileName();
    const qint32 value = parseCardInteger(number).value_or(0); // the listing reads every name as a number
    // A number out of range does not end the check: the contents are still read and checked below.
    if (value < ConcentratorList::kMinNumber || value > ConcentratorList::kMaxNumber) {
        add(Severity::Warning, 0,
            CardCheckText::tr("номер концентратора %1 вне %2…%3: программа не даст выбрать такой номер")
                .arg(value)
                .arg(ConcentratorList::kMinNumber)
                .arg(ConcentratorList::kMaxNumber));
    }
    try {
        m_lines = readLines(path);
    } catch (const CardError &error) {
        add(Severity::Error, 0, CardCheckText::tr("файл не читается: %1").arg(error.message()));
        // When readLines throws, m_lines still holds the previous file's lines; going on would
        // report them under this file's name.
        return;
    }
    // The checks below index m_lines without a bounds test and rely on this exact count.
    if (m_lines.size() != kConcFileLines) {
        add(Severity::Error, 0,
            CardCheckText::tr("Файл настроек поврежден: строк в нём %1 вместо %2, программа его не покажет")
                .arg(m_lines.size())
                .arg(kConcFileLines));
        return;
    }
    if (m_catalogues) {
        for (const CodeLine &code : codeLines(*m_catalogues))
            checkCode(code);
    }
    // Sensors count from 1 here, as concInversionLine, concDelayLine and sensorInUse take them,
    // unlike the loops in codeLines.
    for (int k = 1; k <= kSensors; ++k) {
        checkFlag(k, concInversionLine(k), CardCheckText::tr("инверсии"));
        checkFlag(k, concDelayLine(k), CardCheckText::tr("задержки"));
    }
}

void ConcentratorCheck::checkCode(const CodeLine &code)
{
    const QString &text = m_lines[code.line];
    const CodeMatch match = codeToName(text, *code.list);
    // A code that resolves can only be faulted for the length of its name; a name of exactly
    // kMaxNameLength characters passes.
    if (match.index >= 0) {
        if (match.name.size() > kMaxNameLength) {
            add(Severity::Warning, code.line + 1,
                CardCheckText::tr("%1: название «%2» длиннее %3 символов, телефон покажет только начало")
                    .arg(code.what, match.name)
                    .arg(kMaxNameLength));
        }
        return;
    }
    const QString shown = code.unresolved.isEmpty() ? CardCheckText::tr("не покажет названия")
                                                    : CardCheckText::tr("покажет «%1»").arg(code.unresolved);
    // Asks what a save would make of the caption the page falls back to: kReserve for a channel or
    // sensor, an empty caption for the concentrator's name.
    const std::optional<QString> saved = savedCode(code.unresolved, *code.list);
    const QString save = saved ? CardCheckText::tr("сохранение запишет код «%1»").arg(*saved)
                               : CardCheckText::tr("сохранение не удастся");
    // The texts go into one arg call, which fills all places in a single pass, so a "%1" inside
    // the code read from the card is not taken for a place to fill.
    add(Severity::Warning, code.line + 1,
        CardCheckText::tr("%1: кода «%2» нет в «%3»: программа %4, а %5")
            .arg(code.what, text, code.catalogueFile, shown, save));
}

// A sensor whose code the catalogue resolves to a name other than "Резерв":
// the page reads its flags. Without the catalogues every sensor counts.
bool ConcentratorCheck::sensorInUse(int k) const
{
    if (!m_catalogues)
        return true;
    // k counts from 1, so sensor 4 has its code on line kConcFirstSensorLine + 3, the same line
    // codeLines calls "датчик 4".
    const CodeMatch match = codeToName(m_lines[kConcFirstSensorLine + k - 1], m_catalogues->sensorCatalogue);
    return match.index >= 0 && match.name != kReserve;
}

void ConcentratorCheck::checkFlag(int k, int line, const QString &what)
{
    const QString &text = m_lines[line];
    const std::optional<qint32> value = parseCardInteger(text);
    if (!value) {
        // Use decides how grave an unreadable flag is: an error for a sensor in use, a warning for
        // a free one.
        const bool used = sensorInUse(k);
        add(used ? Severity::Error : Severity::Warning, line + 1,
            CardCheckText::tr("датчик %1: флаг %2 «%3» не читается как число: %4")
                .arg(k)
                .arg(what, text,
                     used ? CardCheckText::tr("программа остановит загрузку концентратора на этом датчике")
                          : CardCheckText::tr("датчик свободен, и сохранение запишет 0")));
    } else if (*value != 0 && *value != 1) {
        // The flag reads as a number but is something like 2; this is a warning whether or not the
        // sensor is in use.
        add(Severity::Warning, line + 1,
            CardCheckText::tr("датчик %1: флаг %2 «%3» — не 0 и не 1: сохранение концентратора перепишет его")
                .arg(k)
                .arg(what, text));
    }
}

} // namespace

QStringList checkConcentrators(const Card &card, FindingList &findings)
{
    std::optional<Catalogues> catalogues;
    try {
        // Filled apart from the optional, so a load that throws midway leaves catalogues empty
        // rather than half filled.
        Catalogues lists;
        // All three lists have the same type, so a swapped order would compile and resolve codes
        // in the wrong catalogue.
        loadCatalogueLists(card, lists.sensorCatalogue, lists.pgsCatalogue, lists.nameCatalogue);
        catalogues = lists;
    } catch (const CardError &) {
        // The catalogue check tells what is wrong; codes cannot be resolved then.
    }
    ConcentratorList listing(card);
    listing.loadListing();
    ConcentratorCheck check(card, findings, catalogues);
    QStringList files;
    for (const QString &number : listing.items()) {
        check.check(number);
        // Must follow check(), which sets the name. Files that failed to read or have a wrong line
        // count are in the result too.
        files << check.file();
    }
    return files;
}
