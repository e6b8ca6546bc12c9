#pragma once

#include <QWidget>

#include <memory>

class JournalGrid;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class TJournal;

// The page "Журнал Событий": the event journal of the days the user picks,
// sorted by a click on a column title and exported as CSV.
class TfrmEvent : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmEvent(QWidget *parent = nullptr);
    ~TfrmEvent() override;

    // Once, after the main window made the page: presets the interval to the
    // card's logs (today when there are none). Errors as GetFilesInterval's.
    void AfterCreate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FrameResize();
    void btn1Click();
    void btnSaveClick();
    void jvsg1CaptionClick(int column);
    void setUpControls();

    std::unique_ptr<TJournal> J;
    JournalGrid *jvsg1;
    QGroupBox *grp1;
    QLabel *lbl1;
    QLabel *lbl2;
    QDateEdit *dtp1;
    QDateEdit *dtp2;
    QPushButton *btn1;
    QPushButton *btnSave;
};
