// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/card.h"
#include <QWidget>

class QTabWidget;
class Dialogs;
class CataloguePage;
class ConcentratorPage;
class GeneralSettingsPage;
class EventJournalPage;
class CallJournalPage;
class StatisticsPage;

// The program's window: journals and settings on nested tabs, each page
// filling its tab and owned by it. The two settings pages exist from the
// start; on its first showing the window asks for the card, checks the
// required catalogues, creates the other four pages and reloads the settings.
// Closing requests are queued, so they take effect after the handler returns.
// Leaving a tab whose edits would be dropped, and closing, ask the pages first.
// Enter presses the focused push button, as Space does, on every page.
// The window opens where it was closed, kept in the user's settings. Every
// question and message of the window and its pages goes through the dialogs
// it is made with, which outlive it.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(Dialogs &dialogs, QWidget *parent = nullptr);

    // The card folder start-up opens without asking; empty (the default) to ask.
    void setCardFolder(const QString &folder) { m_cardFolder = folder; }
    // The card opened; no card before the start-up opened one.
    const Card &card() const { return m_card; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createTabs();
    void createSettingsPages();
    // The start-up flow; runs once, queued from the first showing.
    void openCardAndPages();
    bool chooseCard();
    QString askCardFolder();
    template <typename Page>
    Page *createPage(QWidget *tab);
    void closeLater();
    // Where the window was closed last, or at first use its design size
    // within the screen it opens on, centred there.
    void placeWindow();

    void switchTopTab(int index);
    void switchSettingsTab(int index);
    bool leaveTab(QTabWidget *tabs, int &shown);
    bool confirmLeaving(const QTabWidget *tabs, int index);
    bool confirmConcentrators();
    bool confirmCatalogue();
    // Asks every page that holds edits not saved, in the order of the tabs;
    // false when the user stays (an "Отмена", or a save that failed).
    bool confirmClose();
    void reloadSettingsIfShown();
    void reloadConcentrators();

    // Configured concentrators, as the concentrator page lists them; none
    // before that page exists, which it does from the card's opening on.
    int concentratorCount() const;

    Dialogs &m_dialogs;
    Card m_card; // the card opened; no card until then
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
    GeneralSettingsPage *m_generalSettingsPage = nullptr;
    CataloguePage *m_catalogueEditor = nullptr;
    QString m_cardFolder;
    bool m_startUpQueued = false;
    int m_shownTopTab = 0; // the tab each control showed before its current change
    int m_shownSettingsTab = 0;
};
