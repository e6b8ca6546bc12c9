#pragma once

#include <QWidget>

class QTabWidget;
class SettingsPage;
class TfrmConcSet;
class TfrmEvent;
class TfrmPGSJournal;
class TfrmStatistics;

// The program's window: journals and settings on nested tabs. On its first
// showing it asks for the card, checks the required catalogues, creates the
// four pages (each filling its tab, owned by it) and prepares the settings.
// Closing requests are queued, so they take effect after the handler returns.
// Leaving a tab whose edits would be dropped, and closing, ask the pages first.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The card folder start-up opens without asking; empty (the default) to ask.
    void PresetCard(const QString &folder) { FPresetCard = folder; }
    // The start-up flow; runs once, queued from the first showing.
    void FormShow();
    // Selecting "Настройка" prepares the settings page.
    void pgc1Change();
    void ts4Show();

    // Configured concentrators, as the concentrator page lists them; none
    // before that page exists, which it does from the card's opening on.
    int ConcentratorCount() const;

    // Asks every page that holds edits not saved, in the order of the tabs;
    // false when the user stays (an "Отмена", or a save that failed).
    bool confirmClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createTabs();
    bool leaveTab(QTabWidget *tabs, int &shown);
    bool confirmLeaving(const QTabWidget *tabs, int index);
    bool confirmConcentrators();
    bool chooseCard();
    QString askCardFolder();
    template <typename Page>
    Page *createPage(QWidget *tab);
    void postClose();
    void nudgeHeight();

    QTabWidget *pgc1 = nullptr;
    QTabWidget *pgc2 = nullptr;
    QWidget *ts1 = nullptr;
    QWidget *ts2 = nullptr;
    QWidget *ts3 = nullptr;
    QWidget *ts4 = nullptr;
    QWidget *ts5 = nullptr;
    QWidget *ts6 = nullptr;
    QWidget *ts7 = nullptr;
    TfrmConcSet *FConcSet = nullptr;
    TfrmPGSJournal *FPGSJournal = nullptr;
    TfrmEvent *FEvent = nullptr;
    TfrmStatistics *FStatistics = nullptr;
    SettingsPage *FSettings = nullptr;
    QString FPresetCard;
    bool FShown = false;
    int FPgc1Shown = 0; // the tab each control showed before its current change
    int FPgc2Shown = 0;
};
