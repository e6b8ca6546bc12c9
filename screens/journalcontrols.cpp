#include "journalcontrols.h"

#include "assemblyreport.h"
#include "dialogs.h"
#include "journal.h"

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

void presetInterval(const CardLogs &journal, QDateEdit *first, QDateEdit *last)
{
    QDate T1;
    QDate T2;
    journal.presetInterval(T1, T2);
    first->setDate(T1);
    last->setDate(T2);
}

void reportSkippedLines(const AssemblyReport &report)
{
    const QString message = skippedLinesMessage(report);
    if (!message.isEmpty())
        Dialogs::instance().message(message, Dialogs::Icon::Warning);
}
