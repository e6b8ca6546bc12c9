/*
 * Small helpers for pages that let the user choose an interval of days: they make the date
 * pickers, preset them and warn about skipped lines. They share no state beyond two fixed
 * captions.
 */
#include "journalcontrols.h"

#include "assemblyreport.h"
#include "dialogs.h"
#include "lognames.h"

#include <QDateEdit>
#include <QLocale>

const QString kRefreshCaption = QStringLiteral("Обновить");
const QString kCancelCaption = QStringLiteral("Отмена");

QDateEdit *makeDatePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return picker;
}

void presetInterval(QDateEdit *first, QDateEdit *last)
{
    const DateInterval interval = ::presetInterval();
    first->setDate(interval.first);
    last->setDate(interval.last);
}

void reportSkippedLines(const AssemblyReport &report)
{
    const QString message = skippedLinesMessage(report);
    // An empty message means there is nothing to tell, so no dialog interrupts the user.
    if (!message.isEmpty())
        Dialogs::instance().message(message, Dialogs::Icon::Warning);
}
