// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Decodes a WAV recording in a layout a media back end may lack into a
// 16-bit PCM WAV file held in memory, for a player that plays PCM only:
// A-law and μ-law (any channels), IMA ADPCM (mono or stereo, 4 bits) and
// GSM 6.10 (mono, Microsoft's 65-byte blocks); PCM of 8 or 16 bits passes
// through, so that one player plays them all. The header is read as the
// journal reads it (WavHeader: chunks in any order before the data, odd sizes
// padded, a data size left unfinished taken from the file's length); the PCM
// file has the recording's channels and sample rate and as many samples as
// its "fact" chunk counts, or all that its whole blocks give when it has
// none, counts none or counts more. A block cut short at the end gives what it holds
// (IMA ADPCM) or nothing (GSM, whose frames are not cut).
//
// decodeRecording() takes the whole file's bytes and returns the PCM file, or
// an empty array and the reason in Russian, for the user: a header that
// cannot be worked out, a layout or its parameters not decoded here. The
// caller owns both.
struct DecodedRecording
{
    QByteArray wav;  // empty on failure
    QString failure; // empty on success
};

bool decodesRecordingFormat(quint16 formatTag);

// Its reasons, which a player that cannot open a recording gives too.
QString notWavOrDamaged();
QString unsupportedRecordingFormat();

DecodedRecording decodeRecording(const QByteArray &file);
