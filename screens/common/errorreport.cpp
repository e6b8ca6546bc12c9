// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/errorreport.h"

#include "card/cardchangederror.h"
#include "screens/common/cardreload.h"
#include "screens/common/dialogs.h"

#include <QCoreApplication>

namespace {
// The translation context of the error report's own words.
class ErrorReport
{
    Q_DECLARE_TR_FUNCTIONS(ErrorReport)
};
} // namespace

QString withFullStop(const QString &message)
{
    // Compared by code, not by kind: "!" (0x21) sorts below "." (0x2E) and stays bare, while "?"
    // (0x3F) gets a stop too. The empty check comes first, as back() needs a character.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void reportError(Dialogs &dialogs, const QString &message)
{
    dialogs.message(withFullStop(message), Dialogs::Icon::Error);
}

void reportCurrentException(Dialogs &dialogs) noexcept
{
    try {
        // Throws the exception in flight once more to sort it by type, the first matching clause
        // winning; with none in flight the program would terminate.
        throw;
    } catch (const CardChangedError &e) {
        CardReload::instance().offer(dialogs, e);
    } catch (const CardError &e) {
        reportError(dialogs, e.message());
    } catch (const std::exception &e) {
        reportError(dialogs, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(dialogs, ErrorReport::tr("Неизвестная ошибка"));
    }
}
