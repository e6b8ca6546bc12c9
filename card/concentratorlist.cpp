// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/concentratorlist.h"

#include "card/cardinteger.h"
#include "card/cardtext.h"
#include "card/concentratorfile.h"
#include "card/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Keeps the card's concentrator numbers as text, with the index of the selected one, and carries
// changes to the card's files. The list is built from file names. Copy, rename and remove check
// the card, then do the file step, and change the list only once that has gone through, so a
// refused step leaves list and selection as they were; add touches no file. Numbers are compared
// by value, and text that is no integer sorts as 0.
qint32 valueOf(const QString &item) { return parseCardInteger(item).value_or(0); }

QString fileNameOnly(const CardPath &path) { return QFileInfo(path.path()).fileName(); }

} // namespace

void ConcentratorList::loadListing()
{
    m_items.clear();
    m_selected = -1;
    QDir dir(m_card.folder());
    dir.setNameFilters({QStringLiteral("1??.dat")}); // matched without regard to case
    // Hidden and system files are listed too, so a file with those attributes still takes up its
    // number.
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Unsorted);
    for (const QString &name : dir.entryList()) {
        const std::optional<qint32> number = concentratorNumberOf(name);
        // A name that is no number is not a concentrator file; "102.DAT" beside
        // "102.dat" is one concentrator.
        if (number && indexOfValue(*number) < 0)
            m_items << QString::number(*number);
    }
}

QString ConcentratorList::selectedNumber() const
{
    return m_selected >= 0 && m_selected < count() ? m_items[m_selected] : QString();
}

QString ConcentratorList::proposedNumber() const
{
    if (m_items.isEmpty())
        return QString();
    // Follows the last item in list order, not the largest, and may be taken already: after 5 is
    // copied onto the end of 2, 9 it proposes 6.
    const qint32 next = valueOf(m_items.last()) + 1;
    return QString::number(next > kMaxNumber ? kMinNumber : next);
}

QString ConcentratorList::firstFreeNumber() const
{
    for (qint32 number = kMinNumber; number <= kMaxNumber; ++number) {
        if (indexOfValue(number) < 0)
            return QString::number(number);
    }
    // Empty when the whole range is taken.
    return QString();
}

void ConcentratorList::sortByNumber()
{
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const QString &a, const QString &b) { return compareAsNumbers(a, b) < 0; });
    // The old index may now point at another number.
    m_selected = -1;
}

int ConcentratorList::compareAsNumbers(const QString &a, const QString &b)
{
    const qint32 va = valueOf(a);
    const qint32 vb = valueOf(b);
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

int ConcentratorList::indexOfValue(qint32 value) const
{
    for (int i = 0; i < count(); ++i) {
        // An item that does not parse equals no value, not even 0, unlike in valueOf.
        if (parseCardInteger(m_items[i]) == value)
            return i;
    }
    return -1;
}

ConcentratorList::NewNumber ConcentratorList::checkNewNumber(const QString &entry) const
{
    const std::optional<qint32> value = parseCardInteger(entry);
    if (!value || *value < kMinNumber || *value > kMaxNumber)
        return {NewNumber::Problem::NotANumber, QString()};
    if (indexOfValue(*value) >= 0)
        return {NewNumber::Problem::Taken, QString()};
    // The value is written out afresh, so the caller gets plain decimal rather than the text as
    // entered.
    return {NewNumber::Problem::None, QString::number(*value)};
}

void ConcentratorList::appendSorted(const QString &number)
{
    m_items << number;
    sortByNumber();
    // Looked up after the sort, which has moved the items and cleared the selection.
    m_selected = int(m_items.indexOf(number));
}

void ConcentratorList::add(const QString &number)
{
    m_card.checkForWriting();
    appendSorted(number);
}

ConcentratorList::Change ConcentratorList::copy(const QString &number)
{
    m_card.checkForWriting();
    if (selectedNumber().isEmpty())
        return {};
    const CardPath source = concentratorFile(m_card, selectedNumber());
    const CardPath target = concentratorFile(m_card, number);
    if (source.isFile()) { // a concentrator never saved has nothing to copy
        if (const FileFailure failure = tryCopyFile(source, target)) {
            return {false, CardText::tr("Не удалось скопировать файл %1 в %2: %3")
                               .arg(fileNameOnly(source), fileNameOnly(target), *failure)};
        }
    }
    // Goes at the end unsorted, unlike in add and rename, so the new index is simply the last.
    m_items << number;
    m_selected = count() - 1;
    return {true, std::nullopt};
}

ConcentratorList::Change ConcentratorList::rename(const QString &number)
{
    m_card.checkForWriting();
    if (selectedNumber().isEmpty())
        return {};
    const CardPath source = concentratorFile(m_card, selectedNumber());
    const CardPath target = concentratorFile(m_card, number);
    // Asked before looking at the source, so a number whose file exists is refused even when the
    // selected one has no file.
    if (QFileInfo::exists(target.path())) {
        return {false, CardText::tr("Файл %1 уже есть на карте: концентратор не переименован")
                           .arg(fileNameOnly(target))};
    }
    FileFailure failure;
    if (source.isFile()) { // a concentrator never saved has nothing to move
        const RenameOutcome outcome = renameFile(source.path(), target.path());
        if (outcome.failure) {
            failure = CardText::tr("Не удалось переименовать файл %1 в %2: %3")
                          .arg(fileNameOnly(source), fileNameOnly(target), *outcome.failure);
        }
        // Failure and renamed are separate: when the file was renamed but a message came too, the
        // list follows the file and the message is returned with true.
        if (!outcome.renamed)
            return {false, failure};
    }
    // Must come before appendSorted, which reorders the items and changes m_selected.
    m_items.removeAt(m_selected);
    appendSorted(number);
    return {true, failure};
}

ConcentratorList::Change ConcentratorList::remove()
{
    m_card.checkForWriting();
    const QString number = selectedNumber();
    if (number.isEmpty())
        return {};
    const CardPath path = concentratorFile(m_card, number);
    if (path.isFile()) { // a file already gone needs no deleting
        QFile file(path.path());
        if (!file.remove())
            return {false, CardText::tr("Не удалось удалить файл %1: %2").arg(fileNameOnly(path), file.errorString())};
    }
    m_items.removeAt(m_selected);
    // Selects the first remaining item, not the neighbour of the removed one.
    m_selected = m_items.isEmpty() ? -1 : 0;
    return {true, std::nullopt};
}
