// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

// Output written straight to a file descriptor the device does not own:
// nothing is buffered, so every byte has reached the system, or failed with
// the system's reason in errorString(), when write() returns. A reader gone
// away (a closed pipe, as under "| head") is no failure of the program: the
// rest is dropped quietly and readerGone() says so.
class DescriptorOutput : public QIODevice
{
public:
    // Opened for writing at once.
    explicit DescriptorOutput(int descriptor);

    bool readerGone() const { return m_readerGone; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_descriptor;
    bool m_readerGone = false;
};

// Gives a closed standard output or error a stand-in that fails every write
// as the closed descriptor does ("Bad file descriptor"), so that no file the
// program opens later takes its number and receives its output. Called first
// thing, before anything opens a file.
void reserveClosedStandardStreams();
