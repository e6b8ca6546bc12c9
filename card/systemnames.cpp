// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/systemnames.h"

#include <QRegularExpression>
#include <QString>

namespace {

const QString kForbidden = QStringLiteral("<>:\"/\\|?*");

// The part before the first dot, as Windows compares device names.
bool isDeviceName(QStringView name)
{
    // Blanks before the dot and several extensions still match: "con .txt" and "nul.tar.gz" are
    // devices, "CONSOLE" is not.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]) *(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name.toString()).hasMatch();
}

bool isShortNameForm(QStringView name)
{
    // At most six characters may precede the tilde: "RECORD~1.WAV" matches, "RECORDS~1.WAV" with
    // seven does not.
    static const QRegularExpression shortName(QStringLiteral("^[^.~]{0,6}~[0-9]{1,6}(\\.[^.]{0,3})?$"));
    return shortName.match(name.toString()).hasMatch();
}

} // namespace

bool isWindowsAlias(QStringView name)
{
    if (name.isEmpty())
        return false;
    // "." and ".." also end in a dot but are ordinary path parts, so they are let through before
    // the later tests.
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return name != u"." && name != u"..";
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || kForbidden.contains(c))
            return true;
    }
    return isDeviceName(name) || isShortNameForm(name);
}
