#pragma once

#include <QWidget>

#include <memory>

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
class CardLogs;

// The page of the call journal: the calls of the days the user picks,
// searched and filtered; the chosen call's recording plays in mp1 with its
// progress on pb1 and can be copied to a file. The player, the timer tmr1 and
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

    std::unique_ptr<CardLogs> J;
    JournalView *view;
    JournalGrid *jvsg1;
    QProgressBar *pb1;
    QGroupBox *grp1;
    QLabel *lbl1;
    QLabel *lbl3;
    QDateEdit *dtp1;
    QDateEdit *dtp2;
    QPushButton *btn1;
    MediaPlayer *mp1;
    QPushButton *btnSave;
    QTimer *tmr1;
};
