// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemerror.h"

#include "clitext.h"

#include <qt_windows.h>

#include <memory>

// Has FormatMessageW allocate the sentence for an error code, then trims it into a QString.
QString systemErrorText(unsigned long code)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // The buffer comes from the system's local heap, so LocalFree must release it; a failed call
    // leaves text null.
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
    if (length == 0)
        return CliText::tr("код %1").arg(code);
    return QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
}
