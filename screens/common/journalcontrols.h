// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

#include <initializer_list>

struct AssemblyReport;
class Card;
class Dialogs;
class DatePicker;
class JournalView;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Pieces the journal pages and the statistics page are made of.

// The caption of a page's "Обновить" button, and the one it reads while the
// work it started runs: pressed then, it cancels the work.
QString refreshButtonText();
QString cancelButtonText();
// The caption over a page's two date pickers, Alt+И going to the first.
QString intervalCaption();
// What a screen reader calls each of the two pickers: the caption over both
// does not tell them apart.
QString intervalStartName();
QString intervalEndName();

// A date picker in the system's short date form with a drop-down calendar,
// refusing a typed day that does not exist, and a push button: both of one
// size however wide the page grows.
DatePicker *makeDatePicker(QWidget *parent, const QString &name);
QPushButton *makeButton(const QString &text, QWidget *parent, const QString &name);

// Gives the two pickers of an interval their names.
void nameIntervalPickers(QDateEdit *first, QDateEdit *last);

// A line for beside the pickers, shown while the first date lies after the
// last: «Начало интервала позже конца». A page runs nothing over such an
// interval; the line tells why, and the last picker's description says it to
// a screen reader.
QString reversedIntervalText();
QLabel *makeIntervalWarning(QDateEdit *first, QDateEdit *last, QWidget *parent);

// Tab goes through the widgets in the order given.
void setTabChain(std::initializer_list<QWidget *> widgets);

// The box "Дополнительно" of a journal page laid out on a grid: "Интервал
// (с ... по)" over the two pickers and "Обновить" under the last one at the
// right; at a fixed distance from the left the middle column with the page's
// "Экспорт" at the bottom; between them a gap that grows with the box. The
// page puts its own controls into the free cells. The layout is the box's.
// The pickers are named as nameIntervalPickers does; the interval's warning
// stands at the bottom right, left of "Обновить".
namespace IntervalBox {
// Rows top to bottom, columns left to right.
enum Row : int { LabelRow, PickerRow, GapRow, ButtonRow };
enum Column : int { NoteColumn, MiddleColumn, GrowingGap, FirstColumn, PickerGap, LastColumn };
} // namespace IntervalBox
QGridLayout *layOutIntervalBox(QGroupBox *box, QDateEdit *first, QDateEdit *last, QPushButton *refreshButton,
                               QPushButton *exportButton);

// Sets both pickers to the span of card's logs, or to today when there
// are none.
void presetInterval(const Card &card, QDateEdit *first, QDateEdit *last);

// A page's "Экспорт" of its journal: asks dialogs for a CSV file, then has
// the view write the rows it shows there, once ready runs what it is given
// (at once when no ready is given).
void exportShownRows(Dialogs &dialogs, JournalView *view,
                     const std::function<void(std::function<void()>)> &ready = {});

// After an assembly: one warning naming the first lines it skipped, if any.
void reportSkippedLines(Dialogs &dialogs, const AssemblyReport &report);
