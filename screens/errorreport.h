#pragma once

#include <QString>

#include <exception>

// The application-wide error handler: shows message in an error box, with a
// full stop added when its last character sorts above ".", and the program
// goes on.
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
