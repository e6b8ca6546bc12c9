// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemencoding.h"

#include <qt_windows.h>

#include <initializer_list>

namespace {

const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
const QByteArray kCodePagePrefix = QByteArrayLiteral("CP");

// The code page a name gives: "UTF-8", or a number after "CP", "IBM" or
// "windows-", as consoles and their users spell them; 0 for none the system has.
UINT codePageOf(const QByteArray &codeset)
{
    const QByteArray upper = codeset.toUpper();
    if (upper == kUtf8 || upper == "UTF8")
        return CP_UTF8;
    for (const QByteArray &prefix : {kCodePagePrefix, QByteArrayLiteral("IBM"), QByteArrayLiteral("WINDOWS-")}) {
        if (!upper.startsWith(prefix))
            continue;
        bool isNumber = false;
        const UINT page = upper.mid(prefix.size()).toUInt(&isNumber);
        if (isNumber && IsValidCodePage(page))
            return page;
    }
    return 0;
}

} // namespace

QByteArray encodingName(const QByteArray &codeset)
{
    const UINT page = codePageOf(codeset);
    if (page == CP_UTF8)
        return kUtf8;
    return page != 0 ? kCodePagePrefix + QByteArray::number(page) : QByteArray();
}

std::optional<QByteArray> encodeExactly(const QByteArray &encoding, const QString &text)
{
    const UINT page = codePageOf(encoding);
    if (page == CP_UTF8)
        return text.toUtf8();
    if (text.isEmpty())
        return QByteArray();
    // No "best fit": a character the code page lacks is reported, not turned
    // into a look-alike of another meaning.
    const auto wide = reinterpret_cast<LPCWCH>(text.utf16());
    const int length = static_cast<int>(text.size());
    BOOL lacking = FALSE;
    const int size = WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &lacking);
    if (size <= 0 || lacking)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(page, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

QByteArray processCodeset()
{
    // The console's code page (866 in a Russian cmd.exe, not the 1251 of the
    // window programs). A process without a console (the window's program
    // with its output redirected) takes the OEM code page a console opens with.
    const UINT console = GetConsoleOutputCP();
    return kCodePagePrefix + QByteArray::number(console != 0 ? console : GetOEMCP());
}
