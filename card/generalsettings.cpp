#include "generalsettings.h"

#include "carddir.h"
#include "textfilereader.h"
#include "textfilewriter.h"

namespace {

constexpr qint32 kDefaultSensitiv = GeneralSettings::kMinSensitivity;
constexpr qint32 kDefaultEventNorma = GeneralSettings::kReportReturn;

} // namespace

void GeneralSettings::loadFromFile(const QString &FileName)
{
    m_fileName = FileName;
    if (!fileExists(FileName)) {
        setSensitivity(kDefaultSensitiv);
        m_returnToNormal = kDefaultEventNorma;
        return;
    }
    const FileValues values = readValues(FileName);
    setSensitivity(values.sensitiv);
    m_returnToNormal = values.eventNorma;
}

GeneralSettings::FileValues GeneralSettings::readValues(const QString &FileName)
{
    TextFileReader reader(FileName);
    FileValues values;
    values.sensitiv = reader.readInteger();
    reader.readLine(); // the rest of the line is not ours
    values.eventNorma = reader.readInteger();
    return values;
}

void GeneralSettings::saveToFile(const QString &FileName) const
{
    TextFileWriter writer(FileName);
    writer.writeLine(QString::number(m_sensitivity));
    writer.writeLine(QString::number(m_returnToNormal));
    writer.commit();
}

void GeneralSettings::setSensitivity(qint32 value)
{
    m_sensitivity = value >= kMinSensitivity && value <= kMaxSensitivity ? value : kDefaultSensitiv;
}
