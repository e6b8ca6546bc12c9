// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/pcmplayback.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kMixRate = 48000;
constexpr int kMixChannels = 2;
// Two 4-byte floats, so one frame is 8 bytes.
constexpr qint64 kMixFrameSize = kMixChannels * sizeof(float);
constexpr int kSampleSize = 2;
// Brings 16-bit samples into the float range: -32768 becomes -1.0, and 32767 falls just short of
// 1.0.
constexpr float kFullScale = 32768.0f;

} // namespace

// The recording as the sink reads it: 48 kHz stereo float from the frame
// the position names on. Sequential to the sink, which only reads; the
// playback moves it with moveTo().
class MixFormatReader : public QIODevice
{
public:
    // The rate and the channel count must be above zero, since both serve as divisors. An
    // incomplete last frame is dropped: 7 bytes of stereo hold one frame of 4.
    MixFormatReader(const QByteArray &samples, int sampleRate, int channels)
        : m_samples(samples)
        , m_rate(sampleRate)
        , m_channels(channels)
        , m_frames(samples.size() / (kSampleSize * channels))
    {
        open(QIODevice::ReadOnly);
    }

    qint64 durationMs() const { return m_frames * 1000 / m_rate; }
    qint64 positionMs() const { return m_mixFrame * 1000 / kMixRate; }
    // The position is kept in output frames, whatever the source rate: 1500 ms is frame 72000.
    // Values outside the recording land on its nearest end.
    void moveTo(qint64 ms) { m_mixFrame = std::clamp<qint64>(ms, 0, durationMs()) * kMixRate / 1000; }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return sourceFrame(m_mixFrame) >= m_frames; }
    qint64 bytesAvailable() const override
    {
        // What is left, counted at the output rate: 8000 source frames at 8000 Hz make 48000
        // output frames, or 384000 bytes.
        const qint64 left = qMax<qint64>(0, m_frames * kMixRate / m_rate - m_mixFrame);
        return left * kMixFrameSize + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        auto *out = reinterpret_cast<float *>(data);
        qint64 written = 0;
        // Only whole frames are written, so the count may fall short of maxSize, and it is 0 once
        // the recording is used up.
        for (; written < maxSize / kMixFrameSize && !atEnd(); ++written, ++m_mixFrame) {
            // Between two source frames, weighted by where this one falls.
            const qint64 at = m_mixFrame * m_rate;
            // With an 8000 Hz source, output frame 9 gives 72000: source frame 1 with a weight of
            // 0.5, halfway to frame 2.
            const qint64 frame = at / kMixRate;
            const float weight = float(at % kMixRate) / kMixRate;
            // The last frame has no successor; it is paired with itself, which keeps the read
            // inside the samples.
            const qint64 next = qMin(frame + 1, m_frames - 1);
            for (int side = 0; side < kMixChannels; ++side) {
                const int channel = qMin(side, m_channels - 1);
                const float a = sample(frame, channel);
                *out++ = (a + (sample(next, channel) - a) * weight) / kFullScale;
            }
        }
        return written * kMixFrameSize;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 sourceFrame(qint64 mixFrame) const { return mixFrame * m_rate / kMixRate; }
    float sample(qint64 frame, int channel) const
    {
        return qFromLittleEndian<qint16>(m_samples.constData() + (frame * m_channels + channel) * kSampleSize);
    }

    const QByteArray m_samples;
    const int m_rate;
    const int m_channels;
    const qint64 m_frames;
    qint64 m_mixFrame = 0;
};

PcmPlayback::PcmPlayback(const QByteArray &samples, int sampleRate, int channels, QObject *parent)
    : QObject(parent)
    , m_reader(new MixFormatReader(samples, sampleRate, channels))
{
}

PcmPlayback::~PcmPlayback()
{
    // The sink reads from the reader, so it has to go first. The reader has no parent and is
    // deleted by hand.
    stopSink();
    delete m_reader;
}

qint64 PcmPlayback::duration() const
{
    return m_reader->durationMs();
}

qint64 PcmPlayback::position() const
{
    if (!m_sink)
        return m_reader->positionMs();
    // The reader runs ahead of the sound by what the sink has buffered, so with a sink the
    // position comes from the time it has processed.
    return qMin(duration(), m_startMs + m_sink->processedUSecs() / 1000);
}

// A new sink for each start: it counts its time from there, and a seek
// throws away what the old one had buffered.
bool PcmPlayback::play()
{
    if (m_playing)
        return true;
    // A paused sink still holds its buffer, and m_startMs still fits it, so it goes on where it
    // stopped.
    if (m_sink && m_sink->state() == QAudio::SuspendedState) {
        m_sink->resume();
    } else {
        stopSink();
        QAudioFormat format;
        format.setSampleRate(kMixRate);
        format.setChannelCount(kMixChannels);
        format.setSampleFormat(QAudioFormat::Float);
        m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
        // Taken before start(), after which the sink pulls from the reader and moves its position.
        m_startMs = m_reader->positionMs();
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // A sink also goes idle when it runs short of data; only with the reader at its end is
            // the recording over. m_playing is cleared before the signals, so their receivers
            // already see a stopped playback.
            if (state == QAudio::IdleState && m_reader->atEnd()) {
                m_playing = false;
                emit playingChanged();
                emit finished();
            }
        });
        m_sink->start(m_reader);
        if (m_sink->error() != QAudio::NoError) {
            stopSink();
            return false;
        }
    }
    m_playing = true;
    emit playingChanged();
    return true;
}

void PcmPlayback::pause()
{
    if (!m_playing)
        return;
    m_sink->suspend();
    m_playing = false;
    emit playingChanged();
}

void PcmPlayback::setPosition(qint64 ms)
{
    // Remembered because m_playing must be false before play(), which otherwise returns at once
    // without making a new sink.
    const bool playing = m_playing;
    stopSink();
    m_playing = false;
    m_reader->moveTo(ms);
    if (playing)
        play();
}

void PcmPlayback::stopSink()
{
    if (!m_sink)
        return;
    // Disconnected first, so that the state change stop() causes does not reach the handler set in
    // play().
    m_sink->disconnect(this);
    m_sink->stop();
    delete m_sink;
    m_sink = nullptr;
}
