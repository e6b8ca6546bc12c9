#include "mainwindow.h"

#include "cardfiles.h"
#include "carddir.h"
#include "concset.h"
#include "concsettings.h"
#include "dialogs.h"
#include "errorreport.h"
#include "event_journal.h"
#include "pgs_journal.h"
#include "settingspage.h"
#include "uifont.h"

#include <QFileInfo>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize kClientSize(860, 585);
// The smallest at which every page is still usable: the sensors' two-line
// captions fit their buttons, each number stands beside its button, and the
// journal pages' controls do not run into each other.
constexpr QSize kMinimumSize(800, 540);
constexpr int kSettingsTab = 2;       // "Настройка" on pgc1
constexpr int kConcentratorsTab = 0;  // "Концентраторы" on pgc2
constexpr int kServiceFilesTab = 2;   // "Служебные файлы" on pgc2
constexpr int kNudge = 5;
constexpr int kFontPixels = 13;

const QString kCardFilter = QStringLiteral("Файлы конфигурации (*.dat)");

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
    ts3 = AddTab(pgc1, QStringLiteral("ts3"), QStringLiteral("Настройка"));
    pgc2 = FillWithTabs(ts3, QStringLiteral("pgc2"));
    ts4 = AddTab(pgc2, QStringLiteral("ts4"), QStringLiteral("Концентраторы"));
    ts5 = AddTab(pgc2, QStringLiteral("ts5"), QStringLiteral("Общие настройки"));
    ts6 = AddTab(pgc2, QStringLiteral("ts6"), QStringLiteral("Служебные файлы"));
    pgc1->setCurrentIndex(kSettingsTab);
    pgc2->setCurrentIndex(kServiceFilesTab);

    // "Концентраторы" becomes visible by either tab control.
    connect(pgc1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kSettingsTab && pgc2->currentIndex() == kConcentratorsTab)
            Guarded([this] { ts4Show(); });
        Guarded([this] { pgc1Change(); });
    });
    connect(pgc2, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kConcentratorsTab && pgc1->currentIndex() == kSettingsTab)
            Guarded([this] { ts4Show(); });
    });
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
        if (isMinimized())
            showNormal();
        pgc1Change();
        nudgeHeight();
    });
}

// Asks for the card folder and checks its catalogues; false when the program is to close.
bool TForm1::chooseCard()
{
    Dialogs &dialogs = Dialogs::instance();
    dialogs.message(QStringLiteral("Следует выбрать диск SD-карты"), Dialogs::Icon::Information);
    const QString chosen = dialogs.openFileName(kCardFilter);
    if (chosen.isEmpty()) {
        postClose();
        return false;
    }
    SetCardDir(QFileInfo(chosen).absolutePath());
    for (const QString &required : {kNamesFile, kPgsFile, kDiscreteFile}) {
        if (!FileExists(CardFilePath(required))) {
            dialogs.message(QStringLiteral("Не найдены необходимые файлы конфигурации.\r\nРабота программы будет завершена"),
                            Dialogs::Icon::Error);
            postClose();
            return false;
        }
    }
    return true;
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
    if (FConcSet)
        return FConcSet->concentratorCount();
    ConcentratorList listing;
    listing.LoadListing();
    return listing.count();
}
