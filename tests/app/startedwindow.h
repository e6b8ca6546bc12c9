// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/mainwindow.h"
#include "screens/settings/cataloguepage.h"
#include "scripteddialogs.h"
#include "tempcard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>

#include <ostream>

// The window's tabs, by position: topTabs, then settingsTabs inside "Настройка".
constexpr int kEventsTab = 0;
constexpr int kCallsTab = 1;
constexpr int kStatisticsTab = 2;
constexpr int kSettingsTab = 3;
constexpr int kConcentratorsTab = 0;
constexpr int kGeneralTab = 1;
constexpr int kServiceFilesTab = 2;

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The three catalogues the window needs to open on a card, one entry each.
inline void writeCatalogues(const TempCard &card)
{
    card.writeText(QStringLiteral("naimen.dat"), QStringLiteral("0-___\n1-Склад\n\n255-Удалить\n"));
    card.writeText(QStringLiteral("ggs.dat"), QStringLiteral("0-Охрана\n1-Пост\n255-Резерв"));
    card.writeText(QStringLiteral("dvx.dat"), QStringLiteral("0-Шкафы\n1-Шкаф\n255-Резерв"));
}

// Shows the window and lets its queued start-up run, the open dialog answered
// with chosen (empty: cancelled), and then a queued close request.
inline void startUp(MainWindow &form, ScriptedDialogs &dialogs, const QString &chosen)
{
    if (!chosen.isEmpty())
        dialogs.openFiles.enqueue(chosen);
    form.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline QString currentTab(const MainWindow &form, const char *tabs)
{
    const auto *control = form.findChild<QTabWidget *>(QLatin1String(tabs));
    return control->tabText(control->currentIndex());
}

// Picks a catalogue kind on "Служебные файлы" as the user does.
inline void pickCatalogueKind(const MainWindow &form, CatalogueKind kind)
{
    auto *choice = form.findChild<QWidget *>(QStringLiteral("catalogueTab"))->findChild<QComboBox *>(QStringLiteral("catalogueKindChoice"));
    choice->setCurrentIndex(int(kind));
    emit choice->activated(int(kind));
}
