// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/cardpath.h"

#include <QByteArray>
#include <QString>

// "pb.dat": the sensitivity (2..4) and whether the telephone reports a
// return to normal (1 "Да", 2 "Нет"), one integer a line. A value, bytes in
// and out: the page that shows it holds the path and saves through
// replaceFile. Made anew it holds no values read (0 and 0).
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
    // The values from the file's bytes in memory; throws CardError
    // 'Файл "<name>": Invalid numeric input' on a bad value, path naming it.
    static FileValues valuesFromBytes(const QByteArray &bytes, const QString &path);

    // The settings of the file at path: defaults 2 and 1 when it is missing.
    // Throws as valuesFromBytes, or loadBytes's error.
    static GeneralSettings read(const CardPath &path);
    // The settings of the file's bytes, through the setter's check.
    static GeneralSettings fromBytes(const QByteArray &bytes, const QString &path);
    QByteArray toBytes() const; // one integer a line

    qint32 sensitivity() const { return m_sensitivity; }
    void setSensitivity(qint32 value); // 2..4 kept, anything else stores 2
    qint32 returnToNormal() const { return m_returnToNormal; }
    void setReturnToNormal(qint32 value) { m_returnToNormal = value; }

private:
    qint32 m_returnToNormal = 0;
    qint32 m_sensitivity = 0;
};
