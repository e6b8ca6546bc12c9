#pragma once

#include "mainwindow.h"
#include "scripteddialogs.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <ostream>

// The window's tabs, by position: pgc1, then pgc2 inside "Настройка".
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

// Shows the window and lets its queued start-up run, the open dialog answered
// with chosen (empty: cancelled), and then a queued close request.
inline void StartUp(TForm1 &form, ScriptedDialogs &dialogs, const QString &chosen)
{
    if (!chosen.isEmpty())
        dialogs.openFiles.enqueue(chosen);
    form.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

inline QString CurrentTab(const TForm1 &form, const char *tabs)
{
    const auto *control = form.findChild<QTabWidget *>(QLatin1String(tabs));
    return control->tabText(control->currentIndex());
}
