// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// "pb.dat": the sensitivity (2..4) and whether the telephone reports a
// return to normal (1 "Да", 2 "Нет"), one integer a line.
class GeneralSettings
{
public:
    static constexpr qint32 kMinSensitivity = 2;
    static constexpr qint32 kMaxSensitivity = 4;
    static constexpr qint32 kReportReturn = 1; // "Да"
    static constexpr qint32 kSilentReturn = 2; // "Нет"

    // The two values as the file holds them, before the setter's check.
    struct FileValues
    {
        qint32 sensitivity = 0;
        qint32 returnToNormal = 0;
    };
    // Throws CardError "Invalid numeric input" on a bad value; the file must exist.
    static FileValues readValues(const QString &path);
    // The same from the file's bytes in memory; path names it in the error.
    static FileValues valuesFromBytes(const QByteArray &bytes, const QString &path);

    // Defaults 2 and 1 when the file is missing (nothing written). Throws
    // CardError 'Файл "pb.dat": Invalid numeric input' before storing anything
    // on a bad value.
    void loadFromFile(const QString &path);
    // The same from the file's bytes in memory, leaving fileName() alone.
    void loadFromBytes(const QByteArray &bytes, const QString &path);
    void saveToFile(const QString &path) const;
    QByteArray toBytes() const; // what saveToFile writes
    void saveFile() const { saveToFile(m_fileName); }

    qint32 sensitivity() const { return m_sensitivity; }
    void setSensitivity(qint32 value); // 2..4 kept, anything else stores 2
    qint32 returnToNormal() const { return m_returnToNormal; }
    void setReturnToNormal(qint32 value) { m_returnToNormal = value; }

    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
    qint32 m_returnToNormal = 0;
    qint32 m_sensitivity = 0;
};
