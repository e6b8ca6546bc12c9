#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A card folder for one fuzzing process: each input is written to a file in
// it, since the parsers under test read card files, not memory.
class FuzzCard
{
public:
    static FuzzCard &instance();

    QString write(const QString &name, const uint8_t *data, size_t size) const;
    QString dir() const { return m_dir.path() + u'/'; }

private:
    FuzzCard();
    QTemporaryDir m_dir;
};
