#pragma once

#include <QWidget>

class JournalGrid;
class JournalView;
class MediaPlayer;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QTimer;

// The page of the call journal: the calls of the days the user picks,
// searched and filtered; the chosen call's recording plays in m_player with its
// progress on m_positionBar and can be copied to a file. The player, the timer m_positionTimer and
// "Экспорт" are on exactly while a recording is open. The journal is built
// off the interface thread: meanwhile "Обновить" reads "Отмена".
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
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void frameResize();
    void btn1Click();
    void jvsg1Click();
    void jvsg1DblClick();
    void jvsg1CaptionClick(int column);
    void pb1MouseDown(const QMouseEvent &event);
    void tmr1Timer();
    void btnSaveClick();
    void setUpControls();
    void connectHandlers();
    void showBusy();
    QString currentRecordingName() const;

    JournalView *view;
    JournalGrid *m_journalGrid;
    QProgressBar *m_positionBar;
    QGroupBox *m_intervalBox;
    QLabel *lbl1;
    QLabel *lbl3;
    QDateEdit *m_fromDate;
    QDateEdit *m_toDate;
    QPushButton *m_refreshButton;
    MediaPlayer *m_player;
    QPushButton *m_exportButton;
    QTimer *m_positionTimer;
};
