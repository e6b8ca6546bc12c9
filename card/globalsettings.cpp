/*
 * Keeps two integer settings in step with a text file that holds one per line, sensitivity first.
 * LoadFromFile remembers the path, which SaveFile later writes to, so a load has to come before
 * it. Loading and setting both pass the sensitivity through the same range check.
 */
#include "globalsettings.h"

#include "carddir.h"
#include "textfilereader.h"
#include "textfilewriter.h"

namespace {

constexpr qint32 kDefaultSensitiv = TGlobalSettings::kMinSensitiv;
constexpr qint32 kDefaultEventNorma = TGlobalSettings::kReportNorma;

} // namespace

void TGlobalSettings::LoadFromFile(const QString &FileName)
{
    FName = FileName;
    if (!FileExists(FileName)) {
        setSensitiv(kDefaultSensitiv);
        FEventNorma = kDefaultEventNorma;
        return;
    }
    // Both values are read into a local first, so a bad second line leaves the fields unchanged,
    // though FName already names the new file.
    const FileValues values = ReadValues(FileName);
    setSensitiv(values.sensitiv);
    FEventNorma = values.eventNorma;
}

TGlobalSettings::FileValues TGlobalSettings::ReadValues(const QString &FileName)
{
    TextFileReader reader(FileName);
    FileValues values;
    values.sensitiv = reader.readInteger();
    reader.readLine(); // the rest of the line is not ours
    values.eventNorma = reader.readInteger();
    return values;
}

void TGlobalSettings::SaveToFile(const QString &FileName) const
{
    TextFileWriter writer(FileName);
    writer.writeLine(QString::number(FDelay));
    writer.writeLine(QString::number(FEventNorma));
    writer.commit();
}

void TGlobalSettings::setSensitiv(qint32 value)
{
    // FDelay holds the sensitivity; 5 is stored as 2, not as 4.
    FDelay = value >= kMinSensitiv && value <= kMaxSensitiv ? value : kDefaultSensitiv;
}
