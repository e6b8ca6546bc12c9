// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardreload.h"

#include "carddir.h"
#include "carderror.h"
#include "dialogs.h"
#include "errorreport.h"

// Offers to read changed card files again and, once the user agrees, announces them through
// filesAccepted. The one shared instance gives pages a single object to connect to.
CardReload &CardReload::instance()
{
    static CardReload reload;
    return reload;
}

void CardReload::offer(const CardChangedError &error)
{
    QStringList quoted;
    for (const QString &name : error.changedFiles())
        quoted << u'«' + name + u'»';
    const QString question =
        QStringLiteral("%1\n\nПеречитать с карты %2? Правки в %3, не сохранённые здесь, будут потеряны; "
                       "правки остальных файлов останутся.")
            .arg(withFullStop(error.message()), quoted.join(QStringLiteral(", ")),
                 quoted.size() == 1 ? QStringLiteral("этом файле") : QStringLiteral("этих файлах"));
    if (!Dialogs::instance().message(question, Dialogs::Icon::Question, Dialogs::Buttons::OkCancel))
        return;
    // Accepting comes before the signal, because listeners such as CatalogueEditor load the files
    // again as soon as it arrives.
    acceptCardFiles(error.changedFiles());
    emit filesAccepted(error.changedFiles());
}
