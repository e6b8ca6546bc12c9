// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <QObject>

#include <exception>
#include <type_traits>
#include <utility>

// The application-wide error handler: shows message in an error box, with a
// full stop added when its last character sorts above ".", and the program
// goes on. A save refused for configuration files changed on the card offers
// to read them again instead (CardReload).
QString withFullStop(const QString &message);
void reportError(const QString &message);

// Runs a handler's body; an error that leaves it is reported and stops only
// that handler. Every slot bound to a user action runs through here.
template <typename Body>
void guarded(Body &&body) noexcept;

void reportCurrentException() noexcept; // inside a catch (...)

template <typename Body>
void guarded(Body &&body) noexcept
{
    try {
        body();
    } catch (...) {
        reportCurrentException();
    }
}

// The one place where a user action's errors are caught: connects signal to
// body and runs body through guarded(), so a handler never lets an error
// escape into Qt's event loop. body takes the signal's arguments or none.
template <typename Sender, typename Signal, typename Body>
QMetaObject::Connection onUserAction(Sender *sender, Signal signal, QObject *context, Body body)
{
    return QObject::connect(sender, signal, context, [body = std::move(body)](auto &&...args) {
        guarded([&] {
            if constexpr (std::is_invocable_v<Body &, decltype(args)...>)
                body(std::forward<decltype(args)>(args)...);
            else
                body();
        });
    });
}

