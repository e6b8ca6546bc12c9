#pragma once

#include <QString>

// "pb.dat": the sensitivity (2..4) and whether the telephone reports a
// return to normal (1 "Да", 2 "Нет"), one integer a line.
class TGlobalSettings
{
public:
    static constexpr qint32 kMinSensitiv = 2;
    static constexpr qint32 kMaxSensitiv = 4;
    static constexpr qint32 kReportNorma = 1; // "Да"
    static constexpr qint32 kSilentNorma = 2; // "Нет"

    // The two values as the file holds them, before the setter's check.
    struct FileValues
    {
        qint32 sensitiv = 0;
        qint32 eventNorma = 0;
    };
    // Throws CardError "Invalid numeric input" on a bad value; the file must exist.
    static FileValues ReadValues(const QString &FileName);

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
