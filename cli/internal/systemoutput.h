// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

// Output written straight to a system's stream the device does not own (a
// file descriptor, a Windows handle): nothing is buffered, so every byte has
// reached the system, or failed with the system's reason in errorString(),
// when write() returns. A reader gone away (a closed pipe, as under "| head")
// is no failure of the program: the rest is dropped quietly and readerGone()
// says so. Opened for writing when made; each platform's stream writes
// writeData.
class SystemOutput : public QIODevice
{
public:
    SystemOutput() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool readerGone() const { return m_readerGone; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    void setReaderGone() { m_readerGone = true; }

private:
    bool m_readerGone = false;
};
