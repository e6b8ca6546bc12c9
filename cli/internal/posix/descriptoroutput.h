// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "systemoutput.h"

// Output to a file descriptor (SystemOutput); a reader gone is EPIPE.
class DescriptorOutput : public SystemOutput
{
public:
    explicit DescriptorOutput(int descriptor);

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_descriptor;
};
