// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/cardreload.h"

#include "card/cardchangederror.h"
#include "screens/common/dialogs.h"
#include "screens/common/errorreport.h"

// Puts the choice about changed files to the user through one shared object, created on the first
// call, so that a page connected to it hears of files accepted in any offer().
CardReload &CardReload::instance()
{
    static CardReload reload;
    return reload;
}

void CardReload::offer(Dialogs &dialogs, const CardChangedError &error)
{
    QStringList quoted;
    for (const QString &name : error.changedFiles())
        quoted << u'«' + name + u'»';
    // The card's reason, an empty line, then the question.
    const QString question = QStringList{withFullStop(error.message()), QString(),
                                         tr("Перечитать с карты %1? Правки в %2, не сохранённые здесь, будут потеряны; "
                                            "правки остальных файлов останутся.")
                                             .arg(quoted.join(QStringLiteral(", ")),
                                                  quoted.size() == 1 ? tr("этом файле") : tr("этих файлах"))}
                                 .join(u'\n');
    // Cancel leaves the card as it was and emits nothing.
    if (!dialogs.message(question, Dialogs::Icon::Question, Dialogs::Buttons::OkCancel))
        return;
    // Accepting comes before the signal: directly connected slots run inside the emit and may read
    // these files at once.
    error.card().acceptFiles(error.changedFiles());
    emit filesAccepted(error.changedFiles());
}
