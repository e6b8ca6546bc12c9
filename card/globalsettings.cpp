#include "globalsettings.h"

#include "carddir.h"
#include "textfilereader.h"
#include "textfilewriter.h"

namespace {

constexpr qint32 kMinSensitiv = 2;
constexpr qint32 kMaxSensitiv = 4;
constexpr qint32 kDefaultSensitiv = 2;
constexpr qint32 kDefaultEventNorma = 1; // "Да": report a return to normal

} // namespace

void TGlobalSettings::LoadFromFile(const QString &FileName)
{
    FName = FileName;
    if (!FileExists(FileName)) {
        setSensitiv(kDefaultSensitiv);
        FEventNorma = kDefaultEventNorma;
        return;
    }
    TextFileReader reader(FileName);
    const qint32 sensitiv = reader.readInteger();
    reader.readLine(); // the rest of the line is not ours
    const qint32 eventNorma = reader.readInteger();
    setSensitiv(sensitiv);
    FEventNorma = eventNorma;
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
    FDelay = value >= kMinSensitiv && value <= kMaxSensitiv ? value : kDefaultSensitiv;
}
