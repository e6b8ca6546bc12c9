// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/cardpath.h"

#include <QFileInfo>

bool CardPath::isFile() const
{
    const QFileInfo info(m_path); // isFile(): a regular file, links followed
    if (m_path.isEmpty() || !info.isFile())
        return false;
    return !m_card || m_card->containsRealPath(info.canonicalFilePath());
}
