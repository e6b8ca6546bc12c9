// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// G.711 as the telephones record it: each byte of an A-law or μ-law recording
// is one sample, expanded to 16-bit linear PCM by a 256-entry table per law.
// Every byte is a valid code: nothing fails, and nothing is owned.
qint16 aLawSample(quint8 code);
qint16 muLawSample(quint8 code);
