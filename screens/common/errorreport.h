// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <QObject>

#include <exception>
#include <type_traits>
#include <utility>

class Dialogs;

// The application-wide error handler: shows message in an error box of the
// dialogs given, with a full stop added when its last character sorts above
// ".", and the program goes on. A save refused for configuration files
// changed on the card offers to read them again instead (CardReload), through
// the same dialogs.
QString withFullStop(const QString &message);
void reportError(Dialogs &dialogs, const QString &message);

// Runs a handler's body; an error that leaves it is reported through dialogs
// and stops only that handler. Every slot bound to a user action runs
// through here.
template <typename Body>
void guarded(Dialogs &dialogs, Body &&body) noexcept;

void reportCurrentException(Dialogs &dialogs) noexcept; // inside a catch (...)

template <typename Body>
void guarded(Dialogs &dialogs, Body &&body) noexcept
{
    try {
        body();
    } catch (...) {
        reportCurrentException(dialogs);
    }
}

// The one place where a user action's errors are caught: connects signal to
// body and runs body through guarded(), so a handler never lets an error
// escape into Qt's event loop. body takes the signal's arguments or none.
// dialogs, which reports the errors, outlives context.
template <typename Sender, typename Signal, typename Body>
QMetaObject::Connection onUserAction(Dialogs &dialogs, Sender *sender, Signal signal, QObject *context, Body body)
{
    return QObject::connect(sender, signal, context, [&dialogs, body = std::move(body)](auto &&...args) {
        guarded(dialogs, [&] {
            if constexpr (std::is_invocable_v<Body &, decltype(args)...>)
                body(std::forward<decltype(args)>(args)...);
            else
                body();
        });
    });
}

