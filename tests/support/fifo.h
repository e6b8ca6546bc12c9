// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A FIFO where a card file should be: what would hang a reader that opened
// it blocking. Only POSIX puts FIFOs in folders (Windows keeps its named
// pipes apart, under \\.\pipe\), so a test that needs one is skipped where
// fifosUnsupported() gives a reason.

// Empty where folders hold FIFOs; otherwise why they do not.
QString fifosUnsupported();

// Makes a FIFO at path; false when it could not.
bool makeFifo(const QString &path);
