// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card/carderror.h"
#include "card/cardpath.h"
#include "fileops.h" // the system's handle, as the build chose it

#include <QByteArray>
#include <QString>

class QFile;

// A file open for reading only when it is a regular file: a FIFO, a socket,
// a device or a folder is refused before it is opened (on Windows a reserved
// device name too), the open does not wait on one swapped in meanwhile, and
// the file opened is checked again. A path the card handed out is read only
// when the real path of the file opened, links followed, lies in that card's
// folder too. The open file is closed with its owner unless handed to a QFile.
// One implementation per system.
class CheckedFile
{
public:
    explicit CheckedFile(const CardPath &path);
    ~CheckedFile();
    CheckedFile(const CheckedFile &) = delete;
    CheckedFile &operator=(const CheckedFile &) = delete;

    // Why the file was not opened: kNotRegularFile, kOutsideCard or the
    // system's text; empty when it is open.
    const QString &refusal() const { return m_refusal; }
    qint64 size() const { return m_size; }
    // Reads on until bytes holds size bytes or the file ends; false when a
    // read fails.
    bool readOn(QByteArray &bytes, qint64 size);
    // Hands the open file to file, which owns it then (blocking reads); the
    // reason when it cannot, the file closed then.
    FileFailure handTo(QFile &file);

private:
    void open(const CardPath &path);

    FileOps::Handle m_handle = FileOps::kNoHandle;
    qint64 m_size = 0;
    QString m_refusal;
};
