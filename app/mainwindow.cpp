#include "mainwindow.h"

#include "cardfiles.h"
#include "carddir.h"
#include "cardopen.h"
#include "concsettings.h"
#include "dialogs.h"
#include "errorreport.h"
#include "event_journal.h"
#include "pgs_journal.h"
#include "settingspage.h"
#include "statistics.h"
#include "uifont.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScreen>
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
constexpr int kSettingsTab = 3;       // "Настройка" on pgc1
constexpr int kConcentratorsTab = 0;  // "Концентраторы" on pgc2
constexpr int kServiceFilesTab = 2;   // "Служебные файлы" on pgc2
constexpr int kNudge = 5;
constexpr int kFontPixels = 13;

const QString kCardFilter = QStringLiteral("Файлы конфигурации (*.dat)");

// The catalogues the card must hold that are not on it, in the order looked for.
QStringList MissingCatalogues()
{
    QStringList missing;
    for (const QString &required : {kNamesFile, kPgsFile, kDiscreteFile}) {
        if (!FileExists(CardFilePath(required)))
            missing << required;
    }
    return missing;
}

QWidget *AddTab(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *tab = new QWidget;
    tab->setObjectName(name);
    tabs->addTab(tab, caption);
    return tab;
}

// The child takes the parent's whole client area and follows its size.
void FillWith(QWidget *parent, QWidget *child)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

QTabWidget *FillWithTabs(QWidget *parent, const QString &name)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    FillWith(parent, tabs);
    return tabs;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Системный телефон диспетчера МИРТАН"));
    setFont(UiFont(kFontPixels));
    createTabs();
    FSettings = new SettingsPage(ts5, ts6, [this] { return ConcentratorCount(); }, this);
    setMinimumSize(kMinimumSize);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kClientSize, screen()->availableGeometry()));
}

// The pages and the settings page, with its general-settings object, go with the window.
TForm1::~TForm1() = default;

void TForm1::createTabs()
{
    pgc1 = FillWithTabs(this, QStringLiteral("pgc1"));
    ts1 = AddTab(pgc1, QStringLiteral("ts1"), QStringLiteral("Журнал Событий"));
    ts2 = AddTab(pgc1, QStringLiteral("ts2"), QStringLiteral("Журнал ПГС"));
    ts7 = AddTab(pgc1, QStringLiteral("ts7"), QStringLiteral("Статистика"));
    ts3 = AddTab(pgc1, QStringLiteral("ts3"), QStringLiteral("Настройка"));
    pgc2 = FillWithTabs(ts3, QStringLiteral("pgc2"));
    ts4 = AddTab(pgc2, QStringLiteral("ts4"), QStringLiteral("Концентраторы"));
    ts5 = AddTab(pgc2, QStringLiteral("ts5"), QStringLiteral("Общие настройки"));
    ts6 = AddTab(pgc2, QStringLiteral("ts6"), QStringLiteral("Служебные файлы"));
    pgc1->setCurrentIndex(kSettingsTab);
    pgc2->setCurrentIndex(kServiceFilesTab);
    FPgc1Shown = kSettingsTab;
    FPgc2Shown = kServiceFilesTab;

    // "Концентраторы" becomes visible by either tab control.
    connect(pgc1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!leaveTab(pgc1, FPgc1Shown))
            return;
        if (index == kSettingsTab && pgc2->currentIndex() == kConcentratorsTab)
            Guarded([this] { ts4Show(); });
        Guarded([this] { pgc1Change(); });
    });
    connect(pgc2, &QTabWidget::currentChanged, this, [this](int index) {
        if (!leaveTab(pgc2, FPgc2Shown))
            return;
        if (index == kConcentratorsTab && pgc1->currentIndex() == kSettingsTab)
            Guarded([this] { ts4Show(); });
    });
}

// tabs has moved from `shown` to its current tab: the edits leaving `shown`
// would drop are saved or dropped first, or tabs goes back to `shown`.
bool TForm1::leaveTab(QTabWidget *tabs, int &shown)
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
bool TForm1::confirmLeaving(const QTabWidget *tabs, int index)
{
    if (tabs == pgc2)
        return index != kConcentratorsTab || confirmConcentrators();
    if (index != kSettingsTab)
        return true;
    return (pgc2->currentIndex() != kConcentratorsTab || confirmConcentrators()) && FSettings->confirmLeaveCatalogue();
}

bool TForm1::confirmConcentrators()
{
    return !FConcSet || FConcSet->confirmLeave();
}

bool TForm1::confirmClose()
{
    return confirmConcentrators() && FSettings->confirmLeaveGeneral() && FSettings->confirmLeaveCatalogue();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (confirmClose())
        event->accept();
    else
        event->ignore();
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    // Queued, so that the window is on screen before the first question.
    QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
}

void TForm1::FormShow()
{
    Guarded([this] {
        if (!chooseCard())
            return;
        FConcSet = createPage<TfrmConcSet>(ts4);
        FConcSet->AfterCreate();
        FPGSJournal = createPage<TfrmPGSJournal>(ts2);
        FPGSJournal->AfterCreate();
        FEvent = createPage<TfrmEvent>(ts1);
        FEvent->AfterCreate();
        FStatistics = createPage<TfrmStatistics>(ts7);
        FStatistics->AfterCreate();
        connect(FStatistics, &TfrmStatistics::addressChosen, this,
                [this](const QDate &first, const QDate &last, const QString &address) {
                    pgc1->setCurrentWidget(ts1);
                    FEvent->ShowFiltered(first, last, address);
                });
        if (isMinimized())
            showNormal();
        pgc1Change();
        nudgeHeight();
    });
}

// Sets the card folder, preset or asked for, and checks its catalogues; false
// when the program is to close.
bool TForm1::chooseCard()
{
    const QString folder = FPresetCard.isEmpty() ? askCardFolder() : FPresetCard;
    if (folder.isEmpty()) {
        postClose();
        return false;
    }
    OpenCard(folder);
    const QStringList missing = MissingCatalogues();
    if (!missing.isEmpty()) {
        Dialogs::instance().message(QStringLiteral("Не найдены необходимые файлы конфигурации.\r\n"
                                                   "Работа программы будет завершена\r\n"
                                                   "Нет файлов: %1")
                                        .arg(missing.join(QStringLiteral(", "))),
                                    Dialogs::Icon::Error);
        postClose();
        return false;
    }
    return true;
}

// The folder of the file the user picks; empty when cancelled.
QString TForm1::askCardFolder()
{
    Dialogs &dialogs = Dialogs::instance();
    dialogs.message(QStringLiteral("Следует выбрать диск SD-карты"), Dialogs::Icon::Information);
    const QString chosen = dialogs.openFileName(kCardFilter);
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath();
}

template <typename Page>
Page *TForm1::createPage(QWidget *tab)
{
    auto *page = new Page(tab);
    FillWith(tab, page);
    page->show();
    return page;
}

void TForm1::postClose()
{
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

// Every page lays out its controls on a resize.
void TForm1::nudgeHeight()
{
    resize(width(), height() + kNudge);
    resize(width(), height() - kNudge);
}

void TForm1::pgc1Change()
{
    if (pgc1->currentIndex() == kSettingsTab)
        FSettings->Prepare();
}

void TForm1::ts4Show()
{
    if (FConcSet)
        FConcSet->AfterShow();
}

int TForm1::ConcentratorCount() const
{
    return FConcSet ? FConcSet->concentratorCount() : 0;
}
