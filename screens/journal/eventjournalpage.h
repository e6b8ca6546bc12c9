// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include <QWidget>

class Dialogs;
class JournalGrid;
class JournalView;
class DatePicker;
class QGroupBox;
class QPushButton;

// The page "Журнал Событий": the event journal of the days the user picks,
// searched and filtered, sorted by a click on a column title and exported as
// CSV. The grid takes what the page grows by; the box of controls under it
// keeps its height. The journal is built off the interface thread: meanwhile
// "Обновить" reads "Отмена" and "Экспорт" waits.
class EventJournalPage : public QWidget
{
    Q_OBJECT

public:
    EventJournalPage(const Card &card, Dialogs &dialogs, QWidget *parent = nullptr);
    ~EventJournalPage() override;

    // Once, after the main window made the page: presets the interval to the
    // card's logs (today when there are none). Errors as logSpan's.
    void cardOpened();

public slots:
    // A look at some days from elsewhere (the statistics): the interval
    // first to last and the rows of exactly that address, then "Обновить".
    void showFiltered(const QDate &first, const QDate &last, const QString &address);

private:
    void setUpControls();
    void layOutControls();
    void refresh();
    void showBusy();

    Card m_card;
    Dialogs &m_dialogs;
    JournalView *m_view;
    JournalGrid *m_journalGrid;
    QGroupBox *m_intervalBox;
    DatePicker *m_fromDate;
    DatePicker *m_toDate;
    QPushButton *m_refreshButton;
    QPushButton *m_exportButton;
};
