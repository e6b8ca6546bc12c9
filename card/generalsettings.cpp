// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/generalsettings.h"

#include "card/cardpath.h"
#include "card/cardlines.h"
#include "card/linereader.h"
#include "linewriter.h"

namespace {

constexpr qint32 kDefaultSensitivity = GeneralSettings::kMinSensitivity;
constexpr qint32 kDefaultReturnToNormal = GeneralSettings::kReportReturn;

} // namespace

GeneralSettings GeneralSettings::read(const CardPath &path)
{
    // A missing file is no error, and it is not created here; the defaults reach it only when the
    // caller saves them.
    if (!path.isFile()) {
        GeneralSettings defaults;
        defaults.setSensitivity(kDefaultSensitivity);
        defaults.setReturnToNormal(kDefaultReturnToNormal);
        return defaults;
    }
    return fromBytes(loadBytes(path), path.path());
}

GeneralSettings GeneralSettings::fromBytes(const QByteArray &bytes, const QString &path)
{
    // Both integers are parsed before any settings are made, so a bad second value never yields a
    // half-filled result.
    const FileValues values = valuesFromBytes(bytes, path);
    GeneralSettings settings;
    settings.setSensitivity(values.sensitivity);
    // Taken as read: unlike the sensitivity, this value has no range check.
    settings.setReturnToNormal(values.returnToNormal);
    return settings;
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
    // The order must mirror valuesFromBytes, since nothing in the file labels the values. A
    // sensitivity read as 9 was stored as 2 and is written back as 2.
    LineWriter writer;
    writer.writeLine(QString::number(m_sensitivity));
    writer.writeLine(QString::number(m_returnToNormal));
    return writer.bytes();
}

void GeneralSettings::setSensitivity(qint32 value)
{
    // Out of range means the default, not the nearest limit: 5 becomes 2, not 4.
    m_sensitivity = value >= kMinSensitivity && value <= kMaxSensitivity ? value : kDefaultSensitivity;
}
