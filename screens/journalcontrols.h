#pragma once

#include <QString>

struct AssemblyReport;
class QDateEdit;
class QWidget;

// Pieces the journal pages and the statistics page are made of.

// The caption of a page's "Обновить" button, and the one it reads while the
// work it started runs: pressed then, it cancels the work.
extern const QString kRefreshCaption;
extern const QString kCancelCaption;

// A date picker in the system's short date form with a drop-down calendar.
QDateEdit *makeDatePicker(QWidget *parent, const QString &name);

// Sets both pickers to the span of the card's logs, or to today when there
// are none. Throws CardError as logSpan does, before setting anything.
void presetInterval(QDateEdit *first, QDateEdit *last);

// After an assembly: one warning naming the first lines it skipped, if any.
void reportSkippedLines(const AssemblyReport &report);
