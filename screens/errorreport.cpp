/*
 * Turns the exception in flight into an error box: it is rethrown, sorted by type and given a
 * closing full stop.
 */
#include "errorreport.h"

#include "carderror.h"
#include "dialogs.h"

QString WithFullStop(const QString &message)
{
    // A final "!" sorts below "." and stays bare, while "?" sorts above it and gets a stop.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void ReportError(const QString &message)
{
    Dialogs::instance().message(WithFullStop(message), Dialogs::Icon::Error);
}

void ReportCurrentException() noexcept
{
    try {
        throw;
    } catch (const CardError &e) {
        ReportError(e.message());
    } catch (const std::exception &e) {
        ReportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportError(QStringLiteral("Неизвестная ошибка"));
    }
}
