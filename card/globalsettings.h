#pragma once

#include <QString>

// "pb.dat": the sensitivity (2..4) and whether the telephone reports a
// return to normal (1 "Да", 2 "Нет"), one integer a line.
class TGlobalSettings
{
public:
    // Defaults 2 and 1 when the file is missing (nothing written). Throws
    // CardError 'Файл "pb.dat": Invalid numeric input' before storing anything
    // on a bad value.
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName) const;
    void SaveFile() const { SaveToFile(FName); }

    qint32 Sensitiv() const { return FDelay; }
    void setSensitiv(qint32 value); // 2..4 kept, anything else stores 2
    qint32 EventNorma() const { return FEventNorma; }
    void setEventNorma(qint32 value) { FEventNorma = value; }

    const QString &fileName() const { return FName; }

private:
    QString FName;
    qint32 FEventNorma = 0;
    qint32 FDelay = 0;
};
