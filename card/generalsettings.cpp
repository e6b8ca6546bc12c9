// SPDX-License-Identifier: GPL-3.0-or-later
#include "generalsettings.h"

#include "carddir.h"
#include "savefile.h"
#include "cardlines.h"
#include "linereader.h"
#include "linewriter.h"

namespace {

constexpr qint32 kDefaultSensitivity = GeneralSettings::kMinSensitivity;
constexpr qint32 kDefaultReturnToNormal = GeneralSettings::kReportReturn;

} // namespace

void GeneralSettings::loadFromFile(const QString &path)
{
    m_fileName = path;
    if (!fileExists(path)) {
        setSensitivity(kDefaultSensitivity);
        m_returnToNormal = kDefaultReturnToNormal;
        return;
    }
    loadFromBytes(loadBytes(path), path);
}

void GeneralSettings::loadFromBytes(const QByteArray &bytes, const QString &path)
{
    const FileValues values = valuesFromBytes(bytes, path);
    setSensitivity(values.sensitivity);
    m_returnToNormal = values.returnToNormal;
}

GeneralSettings::FileValues GeneralSettings::readValues(const QString &path)
{
    return valuesFromBytes(loadBytes(path), path);
}

GeneralSettings::FileValues GeneralSettings::valuesFromBytes(const QByteArray &bytes, const QString &path)
{
    LineReader reader(bytes, path);
    FileValues values;
    values.sensitivity = reader.readInteger();
    reader.readLine(); // the rest of the line is not ours
    values.returnToNormal = reader.readInteger();
    return values;
}

QByteArray GeneralSettings::toBytes() const
{
    LineWriter writer;
    writer.writeLine(QString::number(m_sensitivity));
    writer.writeLine(QString::number(m_returnToNormal));
    return writer.bytes();
}

void GeneralSettings::saveToFile(const QString &path) const
{
    replaceFile(path, toBytes());
}

void GeneralSettings::setSensitivity(qint32 value)
{
    m_sensitivity = value >= kMinSensitivity && value <= kMaxSensitivity ? value : kDefaultSensitivity;
}
