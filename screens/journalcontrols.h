#pragma once

#include <QStringList>

struct AssemblyReport;
class QDateEdit;
class QWidget;
class TJournal;

// Pieces both journal pages are made of.

// A date picker in the system's short date form with a drop-down calendar.
QDateEdit *MakeDatePicker(QWidget *parent, const QString &name);

// Sets both pickers to the span of the card's logs, or to today when there
// are none. Throws CardError as GetFilesInterval does, before setting anything.
void PresetInterval(const TJournal &journal, QDateEdit *first, QDateEdit *last);

// After an assembly: one warning naming the first lines it skipped, if any.
void ReportSkippedLines(const AssemblyReport &report);
