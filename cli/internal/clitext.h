// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The translation context of what the command line tells the user: its help
// and its messages, CliText::tr("…"). The CSV it writes is the journals'
// own, untranslated. With no translator installed (the command line installs
// none) tr() gives the Russian back byte for byte, the application object
// not needed.
class CliText
{
    Q_DECLARE_TR_FUNCTIONS(CliText)
};
