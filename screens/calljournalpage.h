// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class DurationFill;
class JournalGrid;
class JournalView;
class MediaPlayer;
class DatePicker;
class QGroupBox;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QTimer;
class WorkProgress;

// The page of the call journal: the calls of the days the user picks,
// searched and filtered; the chosen call's recording plays in m_player with its
// progress on m_positionBar and can be copied to a file. The player, the timer m_positionTimer and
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
    explicit CallJournalPage(QWidget *parent = nullptr);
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
    void seek(const QMouseEvent &event);
    void showPosition();
    void exportRecording();
    void showBusy();
    void sortByTitle(int column);
    QString currentRecordingName() const;

    JournalView *m_view;
    JournalGrid *m_journalGrid;
    WorkProgress *m_durationProgress;
    DurationFill *m_durations;
    QProgressBar *m_positionBar;
    QGroupBox *m_intervalBox;
    DatePicker *m_fromDate;
    DatePicker *m_toDate;
    QPushButton *m_refreshButton;
    MediaPlayer *m_player;
    QPushButton *m_exportButton;
    QPushButton *m_exportJournalButton;
    QTimer *m_positionTimer;
};
