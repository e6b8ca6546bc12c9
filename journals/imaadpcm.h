// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// IMA ADPCM blocks as WAV files hold them (format tag 0x11, 4 bits a sample):
// a block starts with a 4-byte header per channel (the first sample, 16 bits,
// and the step index, 8 bits, then a reserved byte), the rest of its samples
// follow as nibbles, low nibble first; with two channels they alternate in
// words of 4 bytes, 8 samples of one channel each.
//
// decodeImaAdpcmBlock() expands one block of size bytes into 16-bit samples,
// interleaved by channel, at out, which must hold imaAdpcmSamples(size,
// channels) samples per channel, and returns how many it wrote per channel.
// A block cut short gives the samples its whole words hold; one shorter than
// its headers gives 0, as does a channel count other than 1 or 2. A step
// index out of range is taken as its nearest valid one. The caller owns both
// buffers.
int imaAdpcmSamples(qsizetype size, int channels);
int decodeImaAdpcmBlock(const char *block, qsizetype size, int channels, qint16 *out);
