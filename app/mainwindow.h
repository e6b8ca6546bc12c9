#pragma once

#include <QWidget>

class QTabWidget;
class SettingsPage;
class TfrmConcSet;
class TfrmEvent;
class TfrmPGSJournal;

// The program's window: journals and settings on nested tabs. On its first
// showing it asks for the card, checks the required catalogues, creates the
// three pages (each filling its tab, owned by it) and prepares the settings.
// Closing requests are queued, so they take effect after the handler returns.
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

    // Configured concentrators: the concentrator page's list, or the card's
    // concentrator files while that page does not exist.
    int ConcentratorCount() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createTabs();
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
    TfrmConcSet *FConcSet = nullptr;
    TfrmPGSJournal *FPGSJournal = nullptr;
    TfrmEvent *FEvent = nullptr;
    SettingsPage *FSettings = nullptr;
    QString FPresetCard;
    bool FShown = false;
};
