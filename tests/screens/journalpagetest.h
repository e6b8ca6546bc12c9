// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class JournalGrid;
class JournalView;
class QWidget;

// Driving a journal page as the user does, and the files its card holds.

JournalGrid *gridOf(QWidget *page);
JournalView *viewOf(QWidget *page);
// Waits until the page's journal work (a refresh, a sort, an export, a
// filter, the call journal's durations) has ended and what it shows is settled.
void waitIdle(QWidget *page);
void refresh(QWidget *page); // presses "Обновить" and waits for the journal
// Waits until a page's "Обновить" (refreshButton) no longer reads "Отмена": the work
// it started has ended, its result or its error shown.
void waitUntilRefreshed(QWidget *page);
// A click on a title; waits for the sort unless told not to.
void clickTitle(JournalGrid *grid, int column, bool waitForSort = true);
void clickRow(JournalGrid *grid, int dataRow);       // rows of the grid from 1, as shown
void doubleClickRow(JournalGrid *grid, int dataRow); // a click, then the double-click
void press(QWidget *widget, const QString &name);    // clicks the named push button
QString title(JournalGrid *grid, int column);        // as the header shows it
// Drags the right edge of column's title by the given pixels, as the user
// widens (positive) or narrows a column.
void dragTitleEdge(JournalGrid *grid, int column, int by);
int columnsWidth(JournalGrid *grid); // of all columns together
// The column's title (without a sort's mark) is shown whole.
bool titleFits(JournalGrid *grid, int column);
QStringList shownColumn(JournalGrid *grid, int column);

// A playable 16-bit mono PCM WAV of the given length.
QByteArray wav(int milliseconds);
