// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzfile.h"

#include <QFile>

#include <cstdlib>

// Builds the one card folder on the first call and returns the same one for each later input, so
// files written for one input are still there for the next.
FuzzCard &FuzzCard::instance()
{
    static FuzzCard card;
    return card;
}

FuzzCard::FuzzCard() : m_card(m_dir.path())
{
    if (!m_dir.isValid())
        std::abort();
}

QString FuzzCard::write(const QString &name, const uint8_t *data, size_t size) const
{
    const QString path = dir() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}
