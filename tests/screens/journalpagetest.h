#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class JournalGrid;
class QWidget;

// Driving a journal page as the user does, and the files its card holds.

JournalGrid *GridOf(QWidget *page);
void ClickTitle(JournalGrid *grid, int column);
void ClickRow(JournalGrid *grid, int dataRow);       // data rows from 1, as in the table
void DoubleClickRow(JournalGrid *grid, int dataRow); // a click, then the double-click
void Press(QWidget *widget, const QString &name);    // clicks the named push button
QString Title(JournalGrid *grid, int column);        // as the header shows it
QStringList ShownColumn(JournalGrid *grid, int column);

// A playable 16-bit mono PCM WAV of the given length.
QByteArray Wav(int milliseconds);
