// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commandline.h"
#include "systemoutput.h"

// Output to a Windows handle (SystemOutput: a standard stream, a device the
// user named), in binary: WriteFile adds no CR before an LF as the C
// run-time's text mode would, so a CSV arrives byte for byte. A console is shown text, not bytes: what is written to one is decoded
// from the encoding given and written through WriteConsoleW, so that the
// Russian texts show whatever the console's code page; each write() must then
// hold whole characters (the command line writes whole texts). The system's
// reasons come in the user's language; a reader gone is a broken pipe.
class HandleOutput : public SystemOutput
{
public:
    // handle is a HANDLE.
    HandleOutput(void *handle, CommandLine::Encoding encoding);

    bool isConsole() const { return m_console; }

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool writeBytes(const char *data, qint64 size);
    bool writeText(const QString &text);

    void *m_handle;
    CommandLine::Encoding m_encoding;
    bool m_console;
};
