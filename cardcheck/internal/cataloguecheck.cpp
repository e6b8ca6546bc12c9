// SPDX-License-Identifier: GPL-3.0-or-later
#include "cataloguecheck.h"

#include "card/card.h"
#include "card/carderror.h"
#include "card/cardfiles.h"
#include "card/cardinteger.h"
#include "card/cardlines.h"
#include "card/cataloguefile.h"
#include "card/catalogueline.h"
#include "card/cataloguetree.h"
#include "card/concentratorfile.h"
#include "card/generalsettings.h"
#include "card/linereader.h"
#include "card/namesfile.h"
#include "cardchecktext.h"
#include "findinglist.h"

#include <QFileInfo>
#include <QHash>

#include <functional>

namespace {

// "0-___" heads the names file; the loader skips it whatever it holds.
constexpr int kNamesHeadLines = 1;

// One line of a catalogue file with its place in that file, kept so that findings can point to it.
struct NumberedLine
{
    int number; // from 1
    CatalogueLine entry;
};

// The non-empty lines as the text-file reader gives them, numbered.
QVector<NumberedLine> readNumberedLines(const CardPath &path)
{
    QVector<NumberedLine> lines;
    LineReader reader(path);
    // The number advances over empty lines too, although they are not stored: for "a", an empty
    // line and "b" the entries carry 1 and 3, the places in the file itself.
    for (int number = 1; !reader.atEnd(); ++number) {
        const QString line = reader.readLine();
        if (!line.isEmpty())
            lines.append(NumberedLine{number, CatalogueLine::split(line)});
    }
    return lines;
}

// A catalogue as its loader gave it, each node with the line it came from.
class LoadedCatalogue
{
public:
    using Load = std::function<void(const CardPath &path, CatalogueTree &tree)>;

    // False, with the finding made, when the file is missing or does not load.
    bool load(const Card &card, FindingList &findings, const QString &fileName, const Load &load, int headLines);

    const QString &file() const { return m_file; }
    const CardPath &path() const { return m_path; }
    const CatalogueTree &tree() const { return m_tree; }
    // The node's position in the tree is the index into m_nodeLines. A position without an entry
    // gives 0, which a finding shows as no line at all.
    int lineOf(NodeRef ref) const { return m_nodeLines.value(m_tree.position(ref)); }
    QString codeTextOf(NodeRef ref) const;

private:
    void mapNodesToLines(int headLines);
    int firstBadCodeLine() const;

    CardPath m_path{QString()};
    QString m_file;
    CatalogueTree m_tree;
    QVector<NumberedLine> m_lines;
    // Filled by mapNodesToLines() in the order of first() and next(); 0 stands for a node whose
    // line was not found.
    QVector<int> m_nodeLines; // by preorder position
};

bool LoadedCatalogue::load(const Card &card, FindingList &findings, const QString &fileName, const Load &load,
                           int headLines)
{
    m_path = card.file(fileName);
    m_file = QFileInfo(m_path.path()).fileName();
    // Tested ahead of the reading, so that a missing file gets its own message instead of a
    // general read error.
    if (!m_path.isFile()) {
        findings.add(Severity::Error, m_file, 0,
                     CardCheckText::tr("файла нет: без него программа не откроет карту"));
        return false;
    }
    try {
        // The raw lines are read before the loader runs, because the handler below searches them
        // for the cause when the loader throws.
        m_lines = readNumberedLines(m_path);
        load(m_path, m_tree);
    } catch (const CardError &error) {
        // Gives 0 when the lines themselves could not be read, as m_lines is then empty, or when
        // every code parses. The finding then concerns the whole file and uses the general text.
        const int line = firstBadCodeLine();
        findings.add(Severity::Error, m_file, line,
                     line > 0 ? CardCheckText::tr("код не читается как число: программа не загрузит каталог (%1)")
                                    .arg(error.message())
                              : CardCheckText::tr("файл не читается: %1").arg(error.message()));
        return false;
    }
    mapNodesToLines(headLines);
    return true;
}

// The loaders skip only lines no node can hold ("Резерв", "Удалить" and the
// head), so each node's line is the next one after its predecessor's that
// carries its text.
void LoadedCatalogue::mapNodesToLines(int headLines)
{
    int next = 0;
    // Compares line numbers, not indexes, since empty lines are absent from m_lines. With one head
    // line and an empty first line, nothing is skipped here.
    while (next < m_lines.size() && m_lines[next].number <= headLines)
        ++next;
    for (NodeRef ref = m_tree.first(); ref.isValid(); ref = m_tree.next(ref)) {
        while (next < m_lines.size() && m_lines[next].entry.name != m_tree.text(ref))
            ++next;
        // Stepping past the matched line makes a repeated name take its next occurrence and not
        // the same line again. Once a node finds no match, next is at the end and all later nodes
        // get 0 as well.
        m_nodeLines.append(next < m_lines.size() ? m_lines[next++].number : 0);
    }
}

int LoadedCatalogue::firstBadCodeLine() const
{
    // The lines are tried from the top, so the finding names the earliest code that is no integer.
    for (const NumberedLine &line : m_lines) {
        if (!parseCardInteger(line.entry.code))
            return line.number;
    }
    return 0;
}

QString LoadedCatalogue::codeTextOf(NodeRef ref) const
{
    const int number = lineOf(ref);
    for (const NumberedLine &line : m_lines) {
        if (line.number == number)
            return line.entry.code;
    }
    return QString();
}

using PositionalCode = std::function<qint32(const CatalogueTree &, NodeRef)>;

// Codes are positions: a code elsewhere is renumbered by the next save, and
// the concentrators that hold it then point at another line.
void checkPositions(FindingList &findings, const LoadedCatalogue &catalogue, const PositionalCode &positional)
{
    const CatalogueTree &tree = catalogue.tree();
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
        // The numbering rule comes from the caller, since names and the other catalogues count
        // differently. For names coded 1, 2 and 4, the third is expected to be 3 and is reported
        // with its written code 4.
        const qint32 wanted = positional(tree, ref);
        if (tree.node(ref).code == wanted)
            continue;
        findings.add(Severity::Warning, catalogue.file(), catalogue.lineOf(ref),
                     CardCheckText::tr("код «%1» не соответствует месту строки в файле: сохранение каталога "
                                       "заменит его на %2, и концентраторы с кодом «%1» покажут другое название")
                         .arg(catalogue.codeTextOf(ref))
                         .arg(wanted));
    }
}

void checkNames(FindingList &findings, const LoadedCatalogue &catalogue)
{
    const CatalogueTree &tree = catalogue.tree();
    // Maps each name to the line where it first stood. Groups and elements share the table, so a
    // group and an element of the same name count as a repetition.
    QHash<QString, int> firstLines;
    for (NodeRef ref = tree.first(); ref.isValid(); ref = tree.next(ref)) {
        const QString &name = tree.node(ref).text;
        const int line = catalogue.lineOf(ref);
        // A name of exactly kMaxNameLength passes. A longer one is reported and still goes on to
        // the test for repetition, so it can give two findings.
        if (name.size() > kMaxNameLength) {
            findings.add(Severity::Warning, catalogue.file(), line,
                         CardCheckText::tr("название «%1» длиннее %2 символов: телефон покажет только начало, "
                                           "а редактор каталога обрежет его при показе")
                             .arg(name)
                             .arg(kMaxNameLength));
        }
        // Lines without a name are left out of the table; otherwise each one after the first would
        // be reported as a repetition.
        if (name.isEmpty())
            continue;
        const auto first = firstLines.constFind(name);
        if (first == firstLines.constEnd()) {
            firstLines.insert(name, line);
            continue;
        }
        findings.add(Severity::Warning, catalogue.file(), line,
                     CardCheckText::tr("название «%1» уже есть в строке %2: код, который сохранит концентратор "
                                       "с этим названием, зависит от того, какая из строк выбрана")
                         .arg(name)
                         .arg(*first));
    }
}

// What a save would refuse (CatalogueFile::toBytes), at the line where the file outgrows its format.
void checkCatalogueLimits(FindingList &findings, const LoadedCatalogue &catalogue)
{
    const CatalogueTree &tree = catalogue.tree();
    for (int g = 0; g < tree.groupCount(); ++g) {
        const QString group = tree.groups()[g].node.text;
        // g counts from 0, so the group with g equal to kMaxGroups is the first that does not fit,
        // and the text names it as g + 1. Each further group gets its own finding.
        if (g >= CatalogueFile::kMaxGroups) {
            findings.add(Severity::Error, catalogue.file(), catalogue.lineOf(NodeRef{g, NodeRef::kGroup}),
                         CardCheckText::tr("группа «%1» — %2-я, а файл вмещает не более %3 групп: "
                                           "сохранение каталога откажется его записать")
                             .arg(group)
                             .arg(g + 1)
                             .arg(CatalogueFile::kMaxGroups));
            // The element limit is asked only for groups that fit in the file.
            continue;
        }
        const int limit = CatalogueFile::maxElements(g);
        if (tree.elementCount(g) > limit) {
            // Elements count from 0, so index limit is the first one too many: with a limit of 10
            // and 12 elements, the finding points to the eleventh. A group gets one such finding,
            // however many elements are over.
            findings.add(Severity::Error, catalogue.file(), catalogue.lineOf(NodeRef{g, limit}),
                         CardCheckText::tr("элементов в группе «%1»: %2, а файл вмещает не более %3: "
                                           "сохранение каталога откажется его записать")
                             .arg(group)
                             .arg(tree.elementCount(g))
                             .arg(limit));
        }
    }
}

// A concentrator channel left free is saved as the code of the "Резерв" line.
void checkReserveLine(FindingList &findings, const LoadedCatalogue &catalogue)
{
    try {
        // Only the exception matters here; the code found is dropped. The search goes through the
        // file's lines because the loaded tree has no node for this one.
        nameToCode(kReserve, readLines(catalogue.path()));
    } catch (const CardError &) {
        findings.add(Severity::Error, catalogue.file(), 0,
                     CardCheckText::tr("нет строки с названием «%1»: концентратор со свободным каналом или датчиком "
                                       "не сохранится")
                         .arg(kReserve));
    }
}

void checkCatalogueFile(const Card &card, FindingList &findings, const QString &fileName)
{
    LoadedCatalogue catalogue;
    // The two loaders take the tree differently, by reference here and by pointer for the names;
    // the lambdas bring them to the one Load form.
    const auto load = [](const CardPath &path, CatalogueTree &tree) { CatalogueFile::read(path, tree); };
    // load() has already added the finding when it gives false, and the tests below need a loaded
    // tree and its line numbers.
    if (!catalogue.load(card, findings, fileName, load, 0))
        return;
    checkPositions(findings, catalogue,
                   [](const CatalogueTree &, NodeRef ref) { return CatalogueFile::positionalCode(ref); });
    checkCatalogueLimits(findings, catalogue);
    checkNames(findings, catalogue);
    checkReserveLine(findings, catalogue);
}

// The concentrator editor drops the last line of the names file, which a
// file written by the program closes with a line that is no name.
void checkNamesEnding(FindingList &findings, const LoadedCatalogue &catalogue)
{
    const CatalogueTree &tree = catalogue.tree();
    const NodeRef last = tree.at(tree.count() - 1);
    if (!last.isValid() || catalogue.lineOf(last) != readLines(catalogue.path()).size())
        return;
    findings.add(Severity::Warning, catalogue.file(), catalogue.lineOf(last),
                 CardCheckText::tr("файл кончается названием «%1», а редактор концентраторов не показывает "
                                   "последнюю строку файла: после названий должна идти закрывающая строка")
                     .arg(tree.text(last)));
}

void checkNamesFile(const Card &card, FindingList &findings)
{
    LoadedCatalogue catalogue;
    const auto load = [](const CardPath &path, CatalogueTree &tree) { NamesFile::read(path, &tree); };
    if (!catalogue.load(card, findings, kNameCatalogueFile, load, kNamesHeadLines))
        return;
    const CatalogueTree &tree = catalogue.tree();
    // Positions count from 0 and name codes from 1, as NamesFile::toBytes() writes them.
    checkPositions(findings, catalogue, [](const CatalogueTree &t, NodeRef ref) { return t.position(ref) + 1; });
    if (tree.count() > NamesFile::kMaxNames) {
        // Position kMaxNames is the 255th name, the first one beyond the 254 that fit. Only this
        // name is marked, while the text gives the total.
        findings.add(Severity::Error, catalogue.file(), catalogue.lineOf(tree.at(NamesFile::kMaxNames)),
                     CardCheckText::tr("названий в файле: %1, а он вмещает не более %2: сохранение каталога откажется "
                                       "его записать")
                         .arg(tree.count())
                         .arg(NamesFile::kMaxNames));
    }
    checkNames(findings, catalogue);
    checkNamesEnding(findings, catalogue);
}

} // namespace

void checkCatalogues(const Card &card, FindingList &findings)
{
    // A catalogue that is missing or does not load adds its finding and returns normally, so the
    // ones after it are still checked.
    checkNamesFile(card, findings);
    checkCatalogueFile(card, findings, kPgsCatalogueFile);
    checkCatalogueFile(card, findings, kSensorCatalogueFile);
}

void checkGlobalSettings(const Card &card, FindingList &findings)
{
    const CardPath path = card.file(kGeneralSettingsFile);
    const QString file = QFileInfo(path.path()).fileName();
    // Unlike a missing catalogue this is only Info, because default settings take the file's
    // place.
    if (!path.isFile()) {
        findings.add(Severity::Info, file, 0,
                     CardCheckText::tr("файла нет: телефон и программа берут общие настройки по умолчанию"));
        return;
    }
    GeneralSettings::FileValues values;
    try {
        // Takes the values as the file holds them, so that they can be compared below with what
        // GeneralSettings makes of them.
        values = GeneralSettings::valuesFromBytes(loadBytes(path), path.path());
    } catch (const CardError &error) {
        findings.add(Severity::Error, file, 0,
                     CardCheckText::tr("файл не читается (%1): программа не покажет общие настройки")
                         .arg(error.message()));
        return;
    }
    // The value is passed through the setter and read back: a difference means that the setter
    // changed it, and the result is what the finding names as shown and saved.
    GeneralSettings shown;
    shown.setSensitivity(values.sensitivity);
    if (shown.sensitivity() != values.sensitivity) {
        findings.add(Severity::Warning, file, 0,
                     CardCheckText::tr("чувствительность %1 вне %2…%3: программа покажет %4, и сохранение запишет %4")
                         .arg(values.sensitivity)
                         .arg(GeneralSettings::kMinSensitivity)
                         .arg(GeneralSettings::kMaxSensitivity)
                         .arg(shown.sensitivity()));
    }
    // The value is tested against the two known settings and not as a range, so a number lying
    // between them would be reported too.
    if (values.returnToNormal != GeneralSettings::kReportReturn && values.returnToNormal != GeneralSettings::kSilentReturn) {
        findings.add(Severity::Warning, file, 0,
                     CardCheckText::tr("второе значение %1 — ни %2 («Да»), ни %3 («Нет»): программа не покажет "
                                       "выбора, и сохранение изменит значение")
                         .arg(values.returnToNormal)
                         .arg(GeneralSettings::kReportReturn)
                         .arg(GeneralSettings::kSilentReturn));
    }
}
