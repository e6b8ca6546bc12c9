// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class CardChangedError;
class Dialogs;

// A save refused because configuration files changed on the card since it
// was opened (another program saved them, or another card is in its place)
// is not the end of the work: the user is told which files, and may take
// them as they are on the card now. The pages that show one of them then
// read it again; edits of the other files stay as they are, and nothing the
// other program wrote is overwritten without the user's word.
class CardReload : public QObject
{
    Q_OBJECT
public:
    static CardReload &instance();

    // Asks through dialogs whether to take the changed files as they are now
    // (the question icon, OK and Cancel); on OK the card takes them and
    // filesAccepted follows.
    void offer(Dialogs &dialogs, const CardChangedError &error);

signals:
    // The named configuration files (lower case) are to be read again from the card.
    void filesAccepted(const QStringList &names);
};
