#pragma once

#include "mainwindow.h"
#include "scripteddialogs.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <ostream>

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
