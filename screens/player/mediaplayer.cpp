// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/player/mediaplayer.h"

#include "card/carderror.h"
#include "card/regularfile.h"
#include "journals/recording.h"
#include "journals/recordingdecoder.h"
#include "screens/common/errorreport.h"
#include "screens/player/pcmplayback.h"
#include "screens/player/platformdecoding.h"
#include "screens/player/wavdecoder.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {
// A local WAV loads in milliseconds; a stuck audio system must not hang the page.
constexpr int kOpenTimeoutMs = 5000;
constexpr qint64 kRiffHeadSize = 12; // "RIFF", its size, "WAVE"
const char *const kNoAudioOutput = QT_TRANSLATE_NOOP("MediaPlayer", "нет устройства вывода звука");

bool loaded(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
        || status == QMediaPlayer::BufferingMedia;
}

bool settled(const QMediaPlayer &player)
{
    return loaded(player.mediaStatus()) || player.mediaStatus() == QMediaPlayer::InvalidMedia
        || player.error() != QMediaPlayer::NoError;
}

// The back end speaks English, and to the developer: its words follow the
// message on a line of their own, for whoever looks into the failure.
QString withDetails(const QString &message, const QString &details)
{
    if (details.isEmpty())
        return message;
    return QStringList{withFullStop(message), MediaPlayer::tr("Подробности: %1").arg(details)}.join(u'\n');
}
} // namespace

MediaPlayer::MediaPlayer(Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_decodesItself(kPlatformDecoding.playerDecodes)
{
    renewPlayer();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_play = addButton(QStyle::SP_MediaPlay, tr("Воспроизвести"), QStringLiteral("playButton"),
                       &MediaPlayer::play);
    m_pause = addButton(QStyle::SP_MediaPause, tr("Пауза"), QStringLiteral("pauseButton"),
                        &MediaPlayer::pause);
    addButton(QStyle::SP_MediaStop, tr("Стоп"), QStringLiteral("stopButton"), &MediaPlayer::stop);
    m_play->setCheckable(true);
    m_pause->setCheckable(true);
    m_play->installEventFilter(this);
    m_pause->installEventFilter(this);
    setAccessibleName(tr("Проигрыватель записи"));
    // A compound widget to Tab: it enters at Play and leaves after the
    // last of its buttons.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_play);
}

// Qt 6.4's QMediaPlayer keeps reporting a source's error after the next
// source is set, and the old source's pipeline may still deliver messages
// after it: tracking errors per source would trust timing. A new player for
// each source starts from nothing, and the old one's signals die with it.
void MediaPlayer::renewPlayer()
{
    delete m_player;
    m_player = new QMediaPlayer(this);
    m_player->setAudioOutput(new QAudioOutput(m_player));
    m_loadError.clear();
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            m_atEnd = true;
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaPlayer::showState);
    // An error while playing; one while opening is open()'s to report, and the
    // first tells why ("a plug-in is missing"), the rest only that it stopped.
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &reason) {
        if (m_open)
            guarded(m_dialogs, [&] { cannotPlay(tr("воспроизведение прервано"), reason); });
        else if (m_loadError.isEmpty())
            m_loadError = reason;
    });
}

QToolButton *MediaPlayer::addButton(QStyle::StandardPixmap icon, const QString &name, const QString &objectName,
                                    void (MediaPlayer::*action)())
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    onUserAction(m_dialogs, button, &QToolButton::clicked, this, [this, action] { (this->*action)(); });
    // A click toggles a checkable button; the player's state decides instead,
    // whether the action succeeded or not.
    connect(button, &QToolButton::clicked, this, &MediaPlayer::showState);
    layout()->addWidget(button);
    return button;
}

void MediaPlayer::showState()
{
    m_play->setChecked(isPlaying());
    m_pause->setChecked(m_paused);
}

// Space on Play or Pause is the player's one key for pausing and resuming,
// rather than a press of the button that has the focus.
bool MediaPlayer::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if ((watched == m_play || watched == m_pause) && key && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            guarded(m_dialogs, [this] { playOrPause(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MediaPlayer::cannotPlay(const QString &reason, const QString &details) const
{
    throw CardError(withDetails(tr("Не удалось воспроизвести запись %1: %2").arg(m_file.path(), reason),
                                details));
}

void MediaPlayer::setFile(const CardPath &file)
{
    m_file = file;
}

void MediaPlayer::open()
{
    close();
    renewPlayer();
    const std::optional<WavHeader> header = m_decodesItself ? readRecordingHeader(m_file) : std::nullopt;
    if (header && header->isKnown() && decodesRecordingFormat(header->formatTag())) {
        openDecoded();
        m_open = true;
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(m_file.path()));
    waitUntilLoaded();
    if (!loaded(m_player->mediaStatus())) {
        const QString failure = openFailure();
        m_player->setSource(QUrl());
        throw CardError(failure);
    }
    m_open = true;
}

// A recording of a few minutes decodes in milliseconds and takes a few
// megabytes; it plays from memory, so nothing is left behind in a
// temporary file when the program ends before it closes.
void MediaPlayer::openDecoded()
{
    const auto cannotOpen = [this](const QString &reason) {
        return CardError(tr("Не удалось открыть звуковой файл %1: %2").arg(m_file.path(), reason));
    };
    QFile file;
    if (const FileFailure failure = openRegularFile(file, m_file))
        throw cannotOpen(*failure);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen(file.errorString());
    const DecodedRecording decoded = decodeRecording(bytes);
    if (!decoded.failure.isEmpty())
        throw cannotOpen(decoded.failure);
    const WavHeader pcm(decoded.wav, decoded.wav.size());
    m_decoded = new PcmPlayback(decoded.wav.mid(pcm.dataOffset()), int(pcm.sampleRate()), pcm.channels(), this);
    connect(m_decoded, &PcmPlayback::playingChanged, this, &MediaPlayer::showState);
    connect(m_decoded, &PcmPlayback::finished, this, [this] { m_atEnd = true; });
}

// GStreamer says only that a plug-in is missing, and in English: a recording
// whose header reads well is named with its format and the package to install.
// Any other failure is said in the page's words, the back end's after them.
QString MediaPlayer::openFailure() const
{
    const bool decoderMissing = (m_player->error() == QMediaPlayer::FormatError
                                 || m_player->error() == QMediaPlayer::ResourceError)
        && !QMediaDevices::audioOutputs().isEmpty();
    if (decoderMissing) {
        const std::optional<WavHeader> header = readRecordingHeader(m_file);
        const std::optional<WavDecoder> decoder = header && header->isKnown() ? wavDecoder(header->formatTag())
                                                                              : std::nullopt;
        if (decoder && !decoder->package.isEmpty()) {
            return tr("Для записи \"%1\" нет декодера формата %2 (пакет %3)")
                .arg(m_file.path(), decoder->format, decoder->package);
        }
        if (decoder)
            return tr("Для записи \"%1\" нет декодера формата %2").arg(m_file.path(), decoder->format);
    }
    return withDetails(tr("Не удалось открыть звуковой файл %1: %2").arg(m_file.path(), openFailureReason()),
                       m_loadError);
}

// What the file tells of itself first: the back end's error kinds are
// broad, and its words for them vary with its version.
QString MediaPlayer::openFailureReason() const
{
    if (m_player->error() == QMediaPlayer::AccessDeniedError)
        return tr("нет доступа к файлу");
    const std::optional<FileHead> head = readRegularFileHead(m_file, kRiffHeadSize);
    if (!head)
        return tr("файл не читается");
    if (head->fileSize == 0)
        return tr("файл пуст");
    // The header's walk reads the canonical fields of any file; a WAV file
    // says it is one first.
    const bool riffWave = head->bytes.startsWith("RIFF") && head->bytes.mid(8, 4) == "WAVE";
    const std::optional<WavHeader> header = readRecordingHeader(m_file);
    if (!riffWave || !header || !header->isKnown())
        return notWavOrDamaged();
    // Media Foundation refuses to load any file without an audio output.
    if (QMediaDevices::audioOutputs().isEmpty())
        return tr(kNoAudioOutput);
    switch (m_player->error()) {
    case QMediaPlayer::NoError:
        return tr("проигрыватель не ответил за %1 с").arg(kOpenTimeoutMs / 1000);
    case QMediaPlayer::FormatError:
        return unsupportedRecordingFormat();
    case QMediaPlayer::ResourceError:
        return tr("файл не удалось прочитать");
    default:
        return tr("проигрыватель не смог его открыть");
    }
}

void MediaPlayer::waitUntilLoaded()
{
    if (settled(*m_player))
        return;
    QEventLoop loop;
    connect(m_player, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
        if (settled(*m_player))
            loop.quit();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kOpenTimeoutMs, &loop, &QEventLoop::quit);
    // The user's clicks wait until the file is open.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void MediaPlayer::close()
{
    if (!m_open)
        return;
    m_open = false; // what the player reports on closing is no error of playing
    delete m_decoded;
    m_decoded = nullptr;
    m_player->stop();
    m_player->setSource(QUrl());
    m_atEnd = false;
    m_paused = false;
    showState();
}

void MediaPlayer::play()
{
    if (!m_open)
        return;
    if (length() == 0 || (!m_decoded && !m_player->hasAudio()))
        cannotPlay(tr("в ней нет звука"));
    if (QMediaDevices::audioOutputs().isEmpty())
        cannotPlay(tr(kNoAudioOutput));
    if (m_atEnd)
        setPosition(0);
    m_paused = false;
    if (!m_decoded)
        m_player->play();
    else if (!m_decoded->play())
        cannotPlay(tr("вывод звука не включился"));
    showState();
}

void MediaPlayer::pause()
{
    if (isPlaying()) {
        pausePlayback();
        m_paused = true;
    } else if (m_paused) {
        play();
    }
    showState();
}

void MediaPlayer::stop()
{
    m_paused = false;
    if (isPlaying())
        pausePlayback(); // paused, the source stays loaded for the next Play
    setPosition(0);
    showState();
}

void MediaPlayer::pausePlayback()
{
    if (m_decoded)
        m_decoded->pause();
    else
        m_player->pause();
}

void MediaPlayer::playOrPause()
{
    if (isPlaying())
        pause();
    else
        play();
}

void MediaPlayer::setPosition(qint64 ms)
{
    if (!m_open)
        return;
    m_atEnd = false;
    if (m_decoded)
        m_decoded->setPosition(ms);
    else
        m_player->setPosition(ms);
    emit positionSet();
}

bool MediaPlayer::isPlaying() const
{
    return m_decoded ? m_decoded->isPlaying() : m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 MediaPlayer::length() const
{
    if (!m_open)
        return 0;
    return m_decoded ? m_decoded->duration() : m_player->duration();
}

qint64 MediaPlayer::position() const
{
    if (!m_open)
        return 0;
    if (m_atEnd)
        return length();
    return m_decoded ? m_decoded->position() : m_player->position();
}
