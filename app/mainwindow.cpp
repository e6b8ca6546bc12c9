// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"

#include "card/card.h"
#include "card/cardfiles.h"
#include "card/cardopen.h"
#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"
#include "screens/journal/calljournalpage.h"
#include "screens/journal/eventjournalpage.h"
#include "screens/settings/cataloguepage.h"
#include "screens/settings/concentratorpage.h"
#include "screens/settings/generalsettingspage.h"
#include "screens/statistics/statisticspage.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize kClientSize(860, 585);
// The smallest at which every page is still usable: the sensors' two-line
// captions fit their buttons, each number stands beside its button, and the
// journal pages' controls do not run into each other.
constexpr QSize kMinimumSize(800, 540);
constexpr int kSettingsTab = 3;       // "Настройка" on m_topTabs
constexpr int kConcentratorsTab = 0;  // "Концентраторы" on m_settingsTabs
constexpr int kServiceFilesTab = 2;   // "Служебные файлы" on m_settingsTabs
// The user's settings, in the platform's usual place for them.
const QString kSettingsOrganisation = QStringLiteral("Mirtan");
const QString kSettingsApplication = QStringLiteral("mirtan");
const QString kGeometryKey = QStringLiteral("window/geometry");

const char *const kCardFilter = QT_TRANSLATE_NOOP("MainWindow", "Файлы конфигурации (*.dat)");

QWidget *addTab(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *tab = new QWidget;
    tab->setObjectName(name);
    tabs->addTab(tab, caption);
    return tab;
}

// The child takes the parent's whole client area and follows its size.
void fillWith(QWidget *parent, QWidget *child)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

QTabWidget *fillWithTabs(QWidget *parent, const QString &name)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    fillWith(parent, tabs);
    return tabs;
}

} // namespace

MainWindow::MainWindow(Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
{
    setWindowTitle(tr("Системный телефон диспетчера МИРТАН"));
    createTabs();
    placeWindow();
}

// Qt puts a window saved on a screen that is gone back onto one that exists.
void MainWindow::placeWindow()
{
    // A screen smaller than that (a laptop's at 150 %) gets a window that fits
    // it, pages scrolled or squeezed, rather than one running off its edge.
    const QRect screenArea = screen()->availableGeometry();
    setMinimumSize(kMinimumSize.boundedTo(screenArea.size()));
    const QByteArray saved = QSettings(kSettingsOrganisation, kSettingsApplication).value(kGeometryKey).toByteArray();
    if (!saved.isEmpty() && restoreGeometry(saved))
        return;
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kClientSize.boundedTo(screenArea.size()), screenArea));
}

void MainWindow::createTabs()
{
    m_topTabs = fillWithTabs(this, QStringLiteral("topTabs"));
    m_topTabs->setAccessibleName(tr("Разделы"));
    m_eventJournalTab = addTab(m_topTabs, QStringLiteral("eventJournalTab"), tr("Журнал Событий"));
    m_callJournalTab = addTab(m_topTabs, QStringLiteral("callJournalTab"), tr("Журнал ПГС"));
    m_statisticsTab = addTab(m_topTabs, QStringLiteral("statisticsTab"), tr("Статистика"));
    m_settingsTab = addTab(m_topTabs, QStringLiteral("settingsTab"), tr("Настройка"));
    m_settingsTabs = fillWithTabs(m_settingsTab, QStringLiteral("settingsTabs"));
    m_settingsTabs->setAccessibleName(m_topTabs->tabText(kSettingsTab));
    m_concentratorsTab = addTab(m_settingsTabs, QStringLiteral("concentratorsTab"), tr("Концентраторы"));
    m_generalSettingsTab = addTab(m_settingsTabs, QStringLiteral("generalSettingsTab"), tr("Общие настройки"));
    m_catalogueTab = addTab(m_settingsTabs, QStringLiteral("catalogueTab"), tr("Служебные файлы"));
    m_topTabs->setCurrentIndex(kSettingsTab);
    m_settingsTabs->setCurrentIndex(kServiceFilesTab);
    m_shownTopTab = kSettingsTab;
    m_shownSettingsTab = kServiceFilesTab;

    onUserAction(m_dialogs, m_topTabs, &QTabWidget::currentChanged, this, [this](int index) { switchTopTab(index); });
    onUserAction(m_dialogs, m_settingsTabs, &QTabWidget::currentChanged, this, [this](int index) { switchSettingsTab(index); });
}

void MainWindow::createSettingsPages()
{
    m_generalSettingsPage = new GeneralSettingsPage(m_card, m_dialogs, m_generalSettingsTab);
    fillWith(m_generalSettingsTab, m_generalSettingsPage);
    m_catalogueEditor = new CataloguePage(m_card, [this] { return concentratorCount(); }, m_dialogs, m_catalogueTab);
    fillWith(m_catalogueTab, m_catalogueEditor);
}

// "Концентраторы" becomes visible by either tab control. A concentrator that
// does not load is reported and the settings pages reload all the same.
void MainWindow::switchTopTab(int index)
{
    if (!leaveTab(m_topTabs, m_shownTopTab))
        return;
    if (index == kSettingsTab && m_settingsTabs->currentIndex() == kConcentratorsTab)
        guarded(m_dialogs, [this] { reloadConcentrators(); });
    reloadSettingsIfShown();
}

void MainWindow::switchSettingsTab(int index)
{
    if (!leaveTab(m_settingsTabs, m_shownSettingsTab))
        return;
    if (index == kConcentratorsTab && m_topTabs->currentIndex() == kSettingsTab)
        reloadConcentrators();
}

// tabs has moved from `shown` to its current tab: the edits leaving `shown`
// would drop are saved or dropped first, or tabs goes back to `shown`.
bool MainWindow::leaveTab(QTabWidget *tabs, int &shown)
{
    if (!confirmLeaving(tabs, shown)) {
        const QSignalBlocker blocker(tabs);
        tabs->setCurrentIndex(shown);
        return false;
    }
    shown = tabs->currentIndex();
    return true;
}

// Shown again, "Концентраторы" reloads its concentrator and "Настройка" its
// catalogue; the general settings stay as they are.
bool MainWindow::confirmLeaving(const QTabWidget *tabs, int index)
{
    if (tabs == m_settingsTabs)
        return index != kConcentratorsTab || confirmConcentrators();
    if (index != kSettingsTab)
        return true;
    return (m_settingsTabs->currentIndex() != kConcentratorsTab || confirmConcentrators()) && confirmCatalogue();
}

bool MainWindow::confirmConcentrators()
{
    return !m_concentratorPage || m_concentratorPage->confirmLeave();
}

bool MainWindow::confirmCatalogue()
{
    return !m_catalogueEditor || m_catalogueEditor->confirmLeave();
}

bool MainWindow::confirmClose()
{
    return confirmConcentrators() && (!m_generalSettingsPage || m_generalSettingsPage->confirmLeave())
        && confirmCatalogue();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (confirmClose()) {
        QSettings(kSettingsOrganisation, kSettingsApplication).setValue(kGeometryKey, saveGeometry());
        event->accept();
    } else {
        event->ignore();
    }
}

// Outside a dialog a push button leaves Enter to its parents, and so to here.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && button && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_startUpQueued)
        return;
    m_startUpQueued = true;
    // Queued, so that the window is on screen before the first question.
    QMetaObject::invokeMethod(this, [this] { openCardAndPages(); }, Qt::QueuedConnection);
}

void MainWindow::openCardAndPages()
{
    guarded(m_dialogs, [this] {
        if (!chooseCard())
            return;
        createSettingsPages();
        m_concentratorPage = createPage<ConcentratorPage>(m_concentratorsTab);
        m_concentratorPage->cardOpened();
        m_callJournalPage = createPage<CallJournalPage>(m_callJournalTab);
        m_callJournalPage->cardOpened();
        m_eventJournalPage = createPage<EventJournalPage>(m_eventJournalTab);
        m_eventJournalPage->cardOpened();
        m_statisticsPage = createPage<StatisticsPage>(m_statisticsTab);
        m_statisticsPage->cardOpened();
        onUserAction(m_dialogs, m_statisticsPage, &StatisticsPage::addressChosen, this,
                [this](const QDate &first, const QDate &last, const QString &address) {
                    m_topTabs->setCurrentWidget(m_eventJournalTab);
                    m_eventJournalPage->showFiltered(first, last, address);
                });
        if (isMinimized())
            showNormal();
        reloadSettingsIfShown();
    });
}

// Sets the card folder, preset or asked for, and checks its catalogues; false
// when the program is to close.
bool MainWindow::chooseCard()
{
    const QString folder = m_cardFolder.isEmpty() ? askCardFolder() : m_cardFolder;
    if (folder.isEmpty()) {
        closeLater();
        return false;
    }
    m_card = openCard(folder);
    const QStringList missing = missingCatalogues(m_card);
    if (!missing.isEmpty()) {
        m_dialogs.message(messageLines({tr("Не найдены необходимые файлы конфигурации."),
                                        tr("Работа программы будет завершена"),
                                        tr("Нет файлов: %1").arg(missing.join(QStringLiteral(", ")))}),
                          Dialogs::Icon::Error);
        closeLater();
        return false;
    }
    return true;
}

// The folder of the file the user picks; empty when cancelled.
QString MainWindow::askCardFolder()
{
    m_dialogs.message(tr("Следует выбрать диск SD-карты"), Dialogs::Icon::Information);
    const QString chosen = m_dialogs.openFileName(tr(kCardFilter));
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath();
}

template <typename Page>
Page *MainWindow::createPage(QWidget *tab)
{
    auto *page = new Page(m_card, m_dialogs, tab);
    fillWith(tab, page);
    page->show();
    return page;
}

void MainWindow::closeLater()
{
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

// Selecting "Настройка" reloads the general settings (read once) and the catalogue.
void MainWindow::reloadSettingsIfShown()
{
    if (m_topTabs->currentIndex() != kSettingsTab || !m_generalSettingsPage)
        return;
    m_generalSettingsPage->reload();
    m_catalogueEditor->reload();
}

void MainWindow::reloadConcentrators()
{
    if (m_concentratorPage)
        m_concentratorPage->reload();
}

int MainWindow::concentratorCount() const
{
    return m_concentratorPage ? m_concentratorPage->concentratorCount() : 0;
}
