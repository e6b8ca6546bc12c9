// SPDX-License-Identifier: GPL-3.0-or-later
#include "uifont.h"

#include <QStringList>

QFont uiFont(int pixelSize)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    // A pixel size, unlike a point size, does not follow the screen's logical DPI.
    font.setPixelSize(pixelSize);
    return font;
}
