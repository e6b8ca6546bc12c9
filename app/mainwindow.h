#pragma once

#include <QWidget>

class QTabWidget;
class SettingsPage;
class ConcentratorPage;
class EventJournalPage;
class CallJournalPage;
class StatisticsPage;

// The program's window: journals and settings on nested tabs. On its first
// showing it asks for the card, checks the required catalogues, creates the
// four pages (each filling its tab, owned by it) and prepares the settings.
// Closing requests are queued, so they take effect after the handler returns.
// Leaving a tab whose edits would be dropped, and closing, ask the pages first.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The card folder start-up opens without asking; empty (the default) to ask.
    void presetCard(const QString &folder) { m_presetCard = folder; }
    // The start-up flow; runs once, queued from the first showing.
    void runStartUp();
    // Selecting "Настройка" prepares the settings page.
    void topTabChanged();
    void settingsTabShown();

    // Configured concentrators, as the concentrator page lists them; none
    // before that page exists, which it does from the card's opening on.
    int concentratorCount() const;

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

    QTabWidget *m_topTabs = nullptr;
    QTabWidget *m_settingsTabs = nullptr;
    QWidget *m_eventJournalTab = nullptr;
    QWidget *m_callJournalTab = nullptr;
    QWidget *m_settingsTab = nullptr;
    QWidget *m_concentratorsTab = nullptr;
    QWidget *m_generalSettingsTab = nullptr;
    QWidget *m_catalogueTab = nullptr;
    QWidget *m_statisticsTab = nullptr;
    ConcentratorPage *m_concentratorPage = nullptr;
    CallJournalPage *m_callJournalPage = nullptr;
    EventJournalPage *m_eventJournalPage = nullptr;
    StatisticsPage *m_statisticsPage = nullptr;
    SettingsPage *m_settingsPage = nullptr;
    QString m_presetCard;
    bool m_shown = false;
    int m_shownTopTab = 0; // the tab each control showed before its current change
    int m_shownSettingsTab = 0;
};
