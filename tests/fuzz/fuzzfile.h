// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fileops.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A card folder for one fuzzing process: each input is written to a file in
// it, since the parsers under test read card files, not memory. The fuzzers
// look at what is read and written, not at the medium: while the card
// exists, the writer's syncs are skipped.
class FuzzCard
{
public:
    static FuzzCard &instance();

    QString write(const QString &name, const uint8_t *data, size_t size) const;
    QString dir() const { return m_dir.path() + u'/'; }

private:
    FuzzCard();

    class NoSync : public FileOps
    {
        int syncData(int) override { return 0; }
        int sync(int) override { return 0; }
    };

    QTemporaryDir m_dir;
    NoSync m_noSync;
    FileOps::Scope m_scope{m_noSync};
};
