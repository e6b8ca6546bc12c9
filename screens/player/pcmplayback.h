// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>

class QAudioSink;
class MixFormatReader;

// Plays 16-bit PCM held in memory on the default audio output through
// QAudioSink, without Media Foundation: its session does not reach an output
// under wine, and the recordings the player decodes need none of it. The
// samples go out as 48 kHz stereo float, converted as they play (linear
// interpolation, mono on both sides): that is the mix format of shared-mode
// audio on Windows, which Qt 6.4's sink then passes through instead of
// handing it to Media Foundation's resampler, which wine lacks. Positions
// and lengths are in milliseconds of the recording.
//
// play() fails, returning false, when the audio output does not start. The
// object owns its sink and its copy of the samples.
class PcmPlayback : public QObject
{
    Q_OBJECT

public:
    // samples: interleaved by channel, little-endian.
    PcmPlayback(const QByteArray &samples, int sampleRate, int channels, QObject *parent);
    ~PcmPlayback() override;

    bool play(); // from the position
    void pause();
    void setPosition(qint64 ms);

    bool isPlaying() const { return m_playing; }
    qint64 duration() const;
    qint64 position() const;

signals:
    void playingChanged();
    void finished(); // played to the end; the position stands there

private:
    void stopSink();

    MixFormatReader *m_reader;
    QAudioSink *m_sink = nullptr;
    qint64 m_startMs = 0; // where the sink started; it counts from there
    bool m_playing = false;
};
