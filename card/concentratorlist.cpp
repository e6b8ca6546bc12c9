// SPDX-License-Identifier: GPL-3.0-or-later
#include "concentratorlist.h"

#include "carddir.h"
#include "concentratorfile.h"
#include "intconv.h"
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

const QString kPromptCaption = QStringLiteral("Новый концентратор");
const QString kCopyCaption = QStringLiteral("Копирование концентратора %1");
const QString kRenameCaption = QStringLiteral("Переименование концентратора %1");
const QString kAddLabel = QStringLiteral("Укажите номер (2..11)");
const QString kNewNumberLabel = QStringLiteral("Укажите новый номер (2..11)");
const QString kBadNumber = QStringLiteral("Не верный номер концентратора");
const QString kNumberTaken = QStringLiteral("Указанный номер занят");

qint32 valueOf(const QString &item) { return tryStrToInt(item).value_or(0); }

QString fileNameOnly(const QString &path) { return QFileInfo(path).fileName(); }

} // namespace

void ConcentratorList::loadListing()
{
    m_items.clear();
    m_selected = -1;
    QDir dir(cardDir());
    dir.setNameFilters({QStringLiteral("1??.dat")}); // matched without regard to case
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
    const qint32 next = valueOf(m_items.last()) + 1;
    return QString::number(next > kMaxNumber ? kMinNumber : next);
}

QString ConcentratorList::firstFreeNumber() const
{
    for (qint32 number = kMinNumber; number <= kMaxNumber; ++number) {
        if (indexOfValue(number) < 0)
            return QString::number(number);
    }
    return QString();
}

void ConcentratorList::sortByNumber()
{
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const QString &a, const QString &b) { return compareAsNumbers(a, b) < 0; });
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
        if (tryStrToInt(m_items[i]) == value)
            return i;
    }
    return -1;
}

std::optional<QString> ConcentratorList::askFreeNumber(ConcentratorListPrompts &prompts, const QString &caption,
                                                       const QString &label, const QString &preset) const
{
    QString entry = preset;
    if (!prompts.askNumber(caption, label, entry))
        return std::nullopt;
    const std::optional<qint32> value = tryStrToInt(entry);
    if (!value || *value < kMinNumber || *value > kMaxNumber) {
        prompts.showError(kBadNumber);
        return std::nullopt;
    }
    if (indexOfValue(*value) >= 0) {
        prompts.showError(kNumberTaken);
        return std::nullopt;
    }
    return QString::number(*value);
}

void ConcentratorList::appendSorted(const QString &number)
{
    m_items << number;
    sortByNumber();
    m_selected = int(m_items.indexOf(number));
}

bool ConcentratorList::add(ConcentratorListPrompts &prompts)
{
    checkCardForWriting();
    const std::optional<QString> number = askFreeNumber(prompts, kPromptCaption, kAddLabel, proposedNumber());
    if (!number)
        return false;
    appendSorted(*number); // the file comes with the first save
    return true;
}

std::optional<ConcentratorList::Transfer> ConcentratorList::askTransfer(ConcentratorListPrompts &prompts,
                                                                        const QString &caption,
                                                                        const QString &preset) const
{
    checkCardForWriting();
    if (selectedNumber().isEmpty())
        return std::nullopt;
    const std::optional<QString> number
        = askFreeNumber(prompts, caption.arg(selectedNumber()), kNewNumberLabel, preset);
    if (!number)
        return std::nullopt;
    checkCardForWriting(); // the card may have been swapped while the user answered
    return Transfer{*number, concentratorFileName(selectedNumber()), concentratorFileName(*number)};
}

bool ConcentratorList::copy(ConcentratorListPrompts &prompts)
{
    const std::optional<Transfer> copy = askTransfer(prompts, kCopyCaption, firstFreeNumber());
    if (!copy)
        return false;
    if (fileExists(copy->source)) { // a concentrator never saved has nothing to copy
        if (const FileFailure failure = tryCopyFile(copy->source, copy->target)) {
            prompts.showError(QStringLiteral("Не удалось скопировать файл %1 в %2: %3")
                                  .arg(fileNameOnly(copy->source), fileNameOnly(copy->target), *failure));
            return false;
        }
    }
    m_items << copy->number; // stays where it is until the next sort
    m_selected = count() - 1;
    return true;
}

bool ConcentratorList::rename(ConcentratorListPrompts &prompts)
{
    const std::optional<Transfer> move = askTransfer(prompts, kRenameCaption, QString());
    if (!move)
        return false;
    if (QFileInfo::exists(move->target)) {
        prompts.showError(QStringLiteral("Файл %1 уже есть на карте: концентратор не переименован")
                              .arg(fileNameOnly(move->target)));
        return false;
    }
    if (fileExists(move->source)) { // a concentrator never saved has nothing to move
        const RenameOutcome outcome = renameFile(move->source, move->target);
        if (outcome.failure)
            prompts.showError(QStringLiteral("Не удалось переименовать файл %1 в %2: %3")
                                  .arg(fileNameOnly(move->source), fileNameOnly(move->target), *outcome.failure));
        if (!outcome.renamed)
            return false;
    }
    m_items.removeAt(m_selected);
    appendSorted(move->number);
    return true;
}

bool ConcentratorList::remove(ConcentratorListPrompts &prompts)
{
    checkCardForWriting();
    const QString number = selectedNumber();
    if (number.isEmpty())
        return false;
    if (!prompts.confirm(QStringLiteral("Удалить концентратор %1?\r\nВы уверены?").arg(number)))
        return false;
    checkCardForWriting(); // the card may have been swapped while the user answered
    const QString path = concentratorFileName(number);
    if (fileExists(path)) { // a file already gone needs no deleting
        QFile file(path);
        if (!file.remove()) {
            prompts.showError(
                QStringLiteral("Не удалось удалить файл %1: %2").arg(fileNameOnly(path), file.errorString()));
            return false;
        }
    }
    m_items.removeAt(m_selected);
    m_selected = m_items.isEmpty() ? -1 : 0;
    return true;
}
