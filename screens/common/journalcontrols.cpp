// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/journalcontrols.h"

#include "card/card.h"

#include "journals/assemblyreport.h"
#include "journals/lognames.h"
#include "screens/common/datepicker.h"
#include "screens/common/dialogs.h"
#include "screens/journal/journalview.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {
// The translation context of the texts the pages share.
class JournalControls
{
    Q_DECLARE_TR_FUNCTIONS(JournalControls)
};

const QSize kPickerSize(103, 21);
const QSize kButtonSize(103, 25);

const QMargins kBoxMargins(11, 0, 16, 11);
constexpr int kNoteWidth = 312; // puts the middle column where the design has it
constexpr int kMiddleWidth = 103;
constexpr int kGrowingGapWidth = 25;
constexpr int kPickerGapWidth = 41;
constexpr int kLabelRowHeight = 16;
constexpr int kPickerRowHeight = 30; // as high as the call page's player
constexpr int kGapRowHeight = 7;
constexpr int kWarningGap = 6;
const QString kWarningStyle = QStringLiteral("color: #b00000"); // as the other faults the pages show
const QString kCsvFilter = QStringLiteral("CSV (*.CSV)");
const QString kCsvSuffix = QStringLiteral("csv");
} // namespace

// addRefreshKeys() compares the button's text with this result, so a page has to set the caption
// from here for F5 to work.
QString refreshButtonText()
{
    return JournalControls::tr("Обновить");
}

QString cancelButtonText()
{
    return JournalControls::tr("Отмена");
}

QString intervalCaption()
{
    return JournalControls::tr("&Интервал (с ... по)");
}

QString intervalStartName()
{
    return JournalControls::tr("Начало интервала");
}

QString intervalEndName()
{
    return JournalControls::tr("Конец интервала");
}

QString reversedIntervalText()
{
    return JournalControls::tr("Начало интервала позже конца");
}

DatePicker *makeDatePicker(QWidget *parent, const QString &name)
{
    auto *picker = new DatePicker(parent);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    picker->setFixedSize(kPickerSize);
    return picker;
}

QPushButton *makeButton(const QString &text, QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(kButtonSize);
    return button;
}

void nameIntervalPickers(QDateEdit *first, QDateEdit *last)
{
    first->setAccessibleName(intervalStartName());
    last->setAccessibleName(intervalEndName());
}

QLabel *makeIntervalWarning(QDateEdit *first, QDateEdit *last, QWidget *parent)
{
    auto *warning = new QLabel(reversedIntervalText(), parent);
    warning->setObjectName(QStringLiteral("intervalWarning"));
    warning->setStyleSheet(kWarningStyle);
    warning->setContentsMargins(0, 0, kWarningGap, 0); // apart from "Обновить" beside it
    // Runs on a change of either date. Equal dates are not reversed: 5 May to 5 May hides the
    // line, 6 May to 5 May shows it. The description is emptied again once the order is right.
    const auto show = [first, last, warning] {
        const bool reversed = first->date() > last->date();
        warning->setVisible(reversed);
        last->setAccessibleDescription(reversed ? reversedIntervalText() : QString());
    };
    // With the label as context, both connections end when it is destroyed, so the lambda never
    // touches a dead label.
    QObject::connect(first, &QDateEdit::dateChanged, warning, show);
    QObject::connect(last, &QDateEdit::dateChanged, warning, show);
    // No signal has come yet, so the label's first state has to be set from the dates the pickers
    // already hold.
    show();
    return warning;
}

void setTabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *const *chain = widgets.begin();
    // Links neighbours in order: for A, B, C it sets A to B, then B to C. Starting at 1 leaves a
    // list of none or one alone.
    for (size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QGridLayout *layOutIntervalBox(QGroupBox *box, QDateEdit *first, QDateEdit *last, QPushButton *refreshButton,
                               QPushButton *exportButton)
{
    using namespace IntervalBox;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(kBoxMargins);
    grid->setSpacing(0);
    grid->setColumnMinimumWidth(NoteColumn, kNoteWidth);
    grid->setColumnMinimumWidth(MiddleColumn, kMiddleWidth);
    grid->setColumnMinimumWidth(GrowingGap, kGrowingGapWidth);
    // The one column with a stretch takes all extra width, so the middle column keeps its distance
    // from the left and the pickers move with the right edge.
    grid->setColumnStretch(GrowingGap, 1);
    grid->setColumnMinimumWidth(PickerGap, kPickerGapWidth);
    grid->setRowMinimumHeight(LabelRow, kLabelRowHeight);
    grid->setRowMinimumHeight(PickerRow, kPickerRowHeight);
    grid->setRowMinimumHeight(GapRow, kGapRowHeight);
    nameIntervalPickers(first, last);

    auto *intervalLabel = new QLabel(intervalCaption(), box);
    intervalLabel->setObjectName(QStringLiteral("intervalLabel"));
    intervalLabel->setBuddy(first);
    // Spans 5 - 3 + 1 = 3 columns: both pickers and the gap between them.
    grid->addWidget(intervalLabel, LabelRow, FirstColumn, 1, LastColumn - FirstColumn + 1,
                    Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(first, PickerRow, FirstColumn);
    grid->addWidget(last, PickerRow, LastColumn);
    grid->addWidget(exportButton, ButtonRow, MiddleColumn);
    grid->addWidget(refreshButton, ButtonRow, LastColumn);
    // Spans columns 2 to 4, 4 - 2 + 1 = 3, ending just left of the refresh button in column 5.
    grid->addWidget(makeIntervalWarning(first, last, box), ButtonRow, GrowingGap, 1, PickerGap - GrowingGap + 1,
                    Qt::AlignRight | Qt::AlignVCenter);
    return grid;
}

void presetInterval(const Card &card, QDateEdit *first, QDateEdit *last)
{
    // Another overload, told apart by its single argument, works out the span; this one only fills
    // the pickers.
    const DateInterval interval = ::presetInterval(card);
    // Between the two calls the interval can be reversed for a moment: pickers at 10 May set to
    // 1-5 June pass through 1 June to 10 May, and a warning made on them shows until the second
    // call.
    first->setDate(interval.first);
    last->setDate(interval.last);
}

void exportShownRows(Dialogs &dialogs, JournalView *view, const std::function<void(std::function<void()>)> &ready)
{
    const QString path = dialogs.saveFileName(kCsvFilter, kCsvSuffix);
    if (path.isEmpty())
        return;
    // Holds the path by value, as ready may run it after this function has returned; the view is a
    // bare pointer and must live until then.
    const auto write = [view, path] { view->exportCsv(path); };
    if (ready)
        ready(write);
    else
        write();
}

void reportSkippedLines(Dialogs &dialogs, const AssemblyReport &report)
{
    // An empty message means there is nothing to report, and no box opens.
    const QString message = skippedLinesMessage(report);
    if (!message.isEmpty())
        dialogs.message(message, Dialogs::Icon::Warning);
}
