// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include <QWidget>

class Dialogs;
class DurationFill;
class JournalGrid;
class JournalView;
class MediaPlayer;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class SeekStrip;
class WorkProgress;

// The page of the call journal: the calls of the days the user picks,
// searched and filtered; the chosen call's recording plays in m_player with its
// progress on m_positionBar and can be copied to a file. Enter or Space on a
// row plays the row's recording, and Tab goes from the grid to the player's
// buttons, then to the strip. m_recordingLabel names the call of the open
// recording, m_timeLabel its time played and its length. The player, the
// strip, the timer m_positionTimer and
// "Экспорт" are on exactly while a recording is open; "Экспорт журнала"
// writes the rows shown as CSV. The grid takes what the page grows by; the
// bar and the box of controls keep their height. The journal is built off the
// interface thread: meanwhile "Обновить" reads "Отмена" and "Экспорт
// журнала" waits. Its rows show as soon as the logs are read; the recordings'
// durations follow (DurationFill), and a sort by them or "Экспорт журнала"
// waits for them.
class CallJournalPage : public QWidget
{
    Q_OBJECT

public:
    CallJournalPage(const Card &card, Dialogs &dialogs, QWidget *parent = nullptr);
    ~CallJournalPage() override;

    // Once, after the main window made the page: presets the interval to the
    // card's logs (today when there are none). Errors as logSpan's.
    void cardOpened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpControls();
    void layOutControls();
    void connectHandlers();
    void refresh();
    void openChosenRecording();
    void playRecording();
    void playChosenRecording();
    void seekPressed(qint64 position);
    void showPosition();
    void exportRecording();
    void showBusy();
    void sortByTitle(int column);
    QString currentRecordingName() const;

    Card m_card;
    Dialogs &m_dialogs;
    JournalView *m_view;
    JournalGrid *m_journalGrid;
    WorkProgress *m_durationProgress;
    DurationFill *m_durations;
    SeekStrip *m_positionBar;
    QLabel *m_recordingLabel;
    QLabel *m_timeLabel;
    QGroupBox *m_intervalBox;
    DatePicker *m_fromDate;
    DatePicker *m_toDate;
    QPushButton *m_refreshButton;
    MediaPlayer *m_player;
    QPushButton *m_exportButton;
    QPushButton *m_exportJournalButton;
    QTimer *m_positionTimer;
    QString m_exportFolder; // where the last recording was exported to
};
