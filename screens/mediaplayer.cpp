// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediaplayer.h"

#include "carderror.h"
#include "errorreport.h"
#include "recording.h"
#include "wavdecoder.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {
// A local WAV loads in milliseconds; a stuck audio system must not hang the page.
constexpr int kOpenTimeoutMs = 5000;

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
} // namespace

MediaPlayer::MediaPlayer(QWidget *parent)
    : QWidget(parent)
{
    renewPlayer();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_play = addButton(QStyle::SP_MediaPlay, QStringLiteral("Воспроизвести"), &MediaPlayer::play);
    m_pause = addButton(QStyle::SP_MediaPause, QStringLiteral("Пауза"), &MediaPlayer::pause);
    addButton(QStyle::SP_MediaStop, QStringLiteral("Стоп"), &MediaPlayer::stop);
    m_play->setCheckable(true);
    m_pause->setCheckable(true);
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
            guarded([&] { cannotPlay(reason); });
        else if (m_loadError.isEmpty())
            m_loadError = reason;
    });
}

QToolButton *MediaPlayer::addButton(QStyle::StandardPixmap icon, const QString &tip, void (MediaPlayer::*action)())
{
    auto *button = new QToolButton(this);
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    onUserAction(button, &QToolButton::clicked, this, [this, action] { (this->*action)(); });
    // A click toggles a checkable button; the player's state decides instead,
    // whether the action succeeded or not.
    connect(button, &QToolButton::clicked, this, &MediaPlayer::showState);
    layout()->addWidget(button);
    return button;
}

void MediaPlayer::showState()
{
    m_play->setChecked(m_player->playbackState() == QMediaPlayer::PlayingState);
    m_pause->setChecked(m_paused);
}

void MediaPlayer::cannotPlay(const QString &reason) const
{
    throw CardError(QStringLiteral("Не удалось воспроизвести запись %1: %2").arg(m_fileName, reason));
}

void MediaPlayer::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}

void MediaPlayer::open()
{
    close();
    renewPlayer();
    m_player->setSource(QUrl::fromLocalFile(m_fileName));
    waitUntilLoaded();
    if (!loaded(m_player->mediaStatus())) {
        const QString failure = openFailure();
        m_player->setSource(QUrl());
        throw CardError(failure);
    }
    m_open = true;
}

// GStreamer says only that a plug-in is missing, and in English: a recording
// whose header reads well is named with its format and the package to install.
QString MediaPlayer::openFailure() const
{
    if (m_player->error() == QMediaPlayer::FormatError || m_player->error() == QMediaPlayer::ResourceError) {
        const std::optional<WavHeader> header = readRecordingHeader(m_fileName);
        const std::optional<WavDecoder> decoder = header && header->isKnown() ? wavDecoder(header->formatTag())
                                                                              : std::nullopt;
        if (decoder) {
            return QStringLiteral("Для записи \"%1\" нет декодера формата %2 (пакет %3)")
                .arg(m_fileName, decoder->format, decoder->package);
        }
    }
    QString reason = m_loadError;
    if (reason.isEmpty())
        reason = QStringLiteral("проигрыватель не ответил");
    return QStringLiteral("Не удалось открыть звуковой файл %1: %2").arg(m_fileName, reason);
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
    if (!m_player->hasAudio() || m_player->duration() == 0)
        cannotPlay(QStringLiteral("в ней нет звука"));
    if (QMediaDevices::audioOutputs().isEmpty())
        cannotPlay(QStringLiteral("нет устройства вывода звука"));
    if (m_atEnd)
        setPosition(0);
    m_paused = false;
    m_player->play();
    showState();
}

void MediaPlayer::pause()
{
    if (m_player->playbackState() == QMediaPlayer::PlayingState) {
        m_player->pause();
        m_paused = true;
    } else if (m_paused) {
        play();
    }
    showState();
}

void MediaPlayer::stop()
{
    m_paused = false;
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause(); // the player's own stop would rewind
    showState();
}

void MediaPlayer::setPosition(qint64 ms)
{
    if (!m_open)
        return;
    m_atEnd = false;
    m_player->setPosition(ms);
}

qint64 MediaPlayer::length() const
{
    return m_open ? m_player->duration() : 0;
}

qint64 MediaPlayer::position() const
{
    if (!m_open)
        return 0;
    return m_atEnd ? m_player->duration() : m_player->position();
}
